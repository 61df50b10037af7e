// SPDX-License-Identifier: MIT
#include "calc/requests/clinic_requests.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "calc/requests/chart_rows.h"
#include "calc/requests/field_values.h"
#include "calc/requests/lens_report_text.h"
#include "tests/support/expect_calc_error.h"

namespace vertexcalc {
namespace {

ClinicRequest Request(FieldText sphere, FieldText distance, std::optional<FieldText> cylinder = {},
                      std::optional<FieldText> axis = {}) {
    ClinicRequest request;
    request.sphere = sphere;
    request.distance = distance;
    request.cylinder = cylinder;
    request.axis = axis;
    return request;
}

OverRefractionRequest WithRotation(FieldText rotation) {
    OverRefractionRequest request;
    request.lens = {{"-3", "S"}, {"-1", "C"}, {"180", "A"}};
    request.over = {{"0", "S"}, {"0", "C"}, {"90", "A"}};
    request.rotation = rotation;
    return request;
}

// A front end shows a bad text beside its field: the error must name the
// field the text came from, and an unnamed field keeps the calculation's own
// error (clpower's operands).
TEST(ClinicRequestsTest, ABadTextNamesItsField) {
    const auto conversion = [](FieldText sphere, FieldText cylinder, FieldText axis, FieldText distance) {
        return [=] { ClinicConversion(Request(sphere, distance, cylinder, axis), '.'); };
    };
    const auto overRefraction = [](FieldText rotation) {
        return [=] { OverRefractionConversion(WithRotation(rotation), '.'); };
    };
    const struct {
        std::function<void()> call;
        std::string field;
        std::string message;
    } cases[] = {
        {conversion({"x", "Sphere"}, {"-1", "Cylinder"}, {"90", "Axis"}, {"12", "VD"}), "Sphere",
         "Sphere: 'x' is not a valid floating point value"},
        {conversion({"-3", "Sphere"}, {"", "Cylinder"}, {"90", "Axis"}, {"12", "VD"}), "Cylinder",
         "Cylinder: '' is not a valid floating point value"},
        {conversion({"-3", "Sphere"}, {"-1", "Cylinder"}, {"181", "Axis"}, {"12", "VD"}), "Axis",
         "Axis must be a whole number of degrees from 0 to 180, not '181'"},
        {conversion({"-3", "Sphere"}, {"-1", "Cylinder"}, {"90", "Axis"}, {"1,2", "VD"}), "VD",
         "VD: '1,2' is not a valid floating point value"},
        {overRefraction({"15", "Rotation"}), "Rotation",
         "Rotation must be whole degrees from 0 to 90 and L or R, as 15L, 15 L or L15 (R alike), not '15'"},
        {overRefraction({"91L", "Rotation"}), "Rotation",
         "Rotation must be whole degrees from 0 to 90 and L or R, as 15L, 15 L or L15 (R alike), not '91L'"},
        {[] {
             ReadChartRange({{"-1", "FROM"}, {"0", "TO"}, {"0", "STEP"}, {"12", "VD"}}, '.');
         },
         "STEP", "STEP must be above 0, not '0'"},
        {[] {
             ChartRows({{1'000'000'000'000}, {0}, {1'000'000}, 12, {}}, VertexDirection::ToContactLens,
                       nullptr, {}, {"Chart"});
         },
         "Chart", "Chart gives more than 10000 rows"},
    };
    for (const auto& c : cases) {
        ExpectFieldError<EFieldError>(c.call, c.field, c.message);
    }
    EXPECT_THROW(ClinicConversion(Request({"x", ""}, {"12", ""}), '.'), EConvertError);
}

// J. M. Jackson, "A Closer Look at Soft Toric Contact Lens Calculators"
// (Contact Lens Spectrum): a -1.00 -2.00 x 180 lens turned 15° to the
// examiner's right looks through axis 015 and over-refracts at
// +0.50 -1.00 x 143. Here the order (right subtract: x 165) is made only at
// 90 and 180, so x 180 is ordered, turns as the trial lens did and sits at
// 015 as Jackson's lens did: the residual is his over-refraction, in the
// eye's frame, not at 127.5 where the order is written. Exactly, two -2.00
// cylinders 15° apart leave 2 sin 15° = 0.5176 of sphere and twice that of
// cylinder, 45° from their middle: 142.5, which the rounded vectors put on
// either whole degree beside it. At 0 mm the frame is at the cornea.
TEST(ClinicRequestsTest, ResidualIsWhereTheTurnedOrderSits) {
    Schedule halfTurns = StepSchedule({250'000}, "quarter, axes 90 and 180");
    halfTurns.axisStep = 90;
    ClinicRequest request = Request({"-1", "S"}, {"0", "VD"}, FieldText{"-2", "C"}, FieldText{"180", "A"});
    request.schedule = &halfTurns;
    const struct {
        const char* rotation;
        int sitsAt;
        double axis;
    } cases[] = {
        {"15R", 15, 142.5}, {"15L", 165, 37.5},  // the mirror image
    };
    for (const auto& c : cases) {
        request.rotation = FieldText{c.rotation, "R"};
        const LensReport report = ClinicConversion(request, '.').report;
        EXPECT_EQ(report.rounding->lens, (Lens{{-1'000'000}, {-2'000'000}, 180})) << c.rotation;
        EXPECT_EQ(report.rotation->sitsAt, c.sitsAt) << c.rotation;
        ASSERT_TRUE(report.residual);
        EXPECT_NEAR(report.residual->sphere, 0.5176380902050415, 1e-15) << c.rotation;  // 2 sin 15°
        EXPECT_NEAR(report.residual->cylinder, -1.035276180410083, 1e-15) << c.rotation;
        EXPECT_NEAR(report.residual->axis, c.axis, 0.5) << c.rotation;
    }
}

// Jackson's trial lens again: over-refracted at +0.50 -1.00 x 143, the
// order (x 165.6) made only at 90 and 180 is the trial lens itself, and
// over it, turned as it did, the same over-refraction is to be expected.
TEST(ClinicRequestsTest, ReorderingTheTrialLensExpectsItsOverRefraction) {
    Schedule halfTurns = StepSchedule({250'000}, "quarter, axes 90 and 180");
    halfTurns.axisStep = 90;
    OverRefractionRequest request;
    request.lens = {{"-1", "S"}, {"-2", "C"}, {"180", "A"}};
    request.over = {{"0.5", "S"}, {"-1", "C"}, {"143", "A"}};
    request.rotation = FieldText{"15R", "R"};
    request.schedule = &halfTurns;
    const LensReport report = OverRefractionConversion(request, '.').report;
    EXPECT_EQ(report.rounding->lens, (Lens{{-1'000'000}, {-2'000'000}, 180}));
    ASSERT_TRUE(report.residual);
    EXPECT_EQ(ResidualText(*report.residual, {}), "+0.50 -1.00 x 143");
}

TEST(ClinicRequestsTest, ReportsAsClpowerWritesThem) {
    // clpower -5 12 --cyl -2 --axis 180 --plus-cyl
    ClinicRequest plus = Request({"-5", ""}, {"12", ""}, FieldText{"-2", "C"}, FieldText{"180", "A"});
    plus.form = CylinderForm::Plus;
    const ClinicResult toric = ClinicConversion(plus, '.');
    EXPECT_EQ(LensReportText(toric.report, toric.form, {}),
              "-6.45756457564576 1.74058344357028 x 090\nSE: -5.58727285386061\n");
    // clpower --separator , -3 14 --to-vd 0 --schedule quarter
    const Schedule quarter = StepSchedule({250'000}, "quarter");
    ClinicRequest moved = Request({"-3", ""}, {"14", ""});
    moved.newDistance = FieldText{"0", "New"};
    moved.schedule = &quarter;
    const ClinicResult result = ClinicConversion(moved, ',');
    EXPECT_EQ(LensReportText(result.report, result.form, {false, ','}),
              "-2,87907869481766\nRounded to quarter: -3,00 DS\nError: -0,120921305182342\n"
              "Expected over-refraction at 0 mm: +0,12 DS\n");
}

}  // namespace
}  // namespace vertexcalc
