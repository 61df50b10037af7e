// SPDX-License-Identifier: MIT
#include "calc/requests/eye_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/optics/builtin_schedules.h"
#include "calc/requests/clinic_requests.h"
#include "tests/optics/prescription_printer.h"
#include "tests/support/expect_calc_error.h"

namespace vertexcalc {
namespace {

constexpr auto kRight = Eye::Right;
constexpr auto kLeft = Eye::Left;

Lens LensOf(double sphere, double cylinder = 0, int axis = 0) {
    const auto millionths = [](double power) { return Decimal{static_cast<std::int64_t>(power * 1e6)}; };
    return {millionths(sphere), millionths(cylinder), axis};
}

EyeRequest EyeOf(Eye eye, Lens spectacle, std::optional<KeratometerPair> keratometry = std::nullopt,
                 BaseCurveChoice baseCurve = {}, std::optional<LensRotation> rotation = std::nullopt) {
    return {eye, spectacle, keratometry, baseCurve, rotation};
}

// Radii whose keratometric powers are exact: 7.5 -> 45 D, 7.03125 -> 48 D,
// 7.2 -> 46.875 D, 6.75 -> 50 D, 8.4375 -> 40 D.
constexpr KeratometerPair kWithTheRule{{7.5, 180}, {7.03125, 90}};  // -3.00 x 180

class EyeFitTest : public testing::Test {
protected:
    // At a vertex distance of 0 the refraction at the cornea is the
    // spectacle lens itself, so that hand-derived values are exact.
    FitRequest Request(std::vector<EyeRequest> eyes, double distance = 0) const {
        FitRequest request;
        request.eyes = std::move(eyes);
        request.vertexDistance = distance;
        request.sphericalSchedule = &soft_;
        request.toricSchedule = &softToric_;
        request.gpSchedule = &gp_;
        return request;
    }

    const Schedule soft_ = *BuiltinSchedule("soft");
    const Schedule softToric_ = *BuiltinSchedule("soft-toric");
    const Schedule gp_ = *BuiltinSchedule("gp");
};

TEST_F(EyeFitTest, OffersEveryLensTypeThatApplies) {
    using enum FitLensType;
    const struct {
        EyeRequest eye;
        std::vector<FitLensType> types;
    } cases[] = {
        {EyeOf(kRight, LensOf(-2)), {Spherical}},
        {EyeOf(kRight, LensOf(-2, -1, 180)), {Spherical, Toric}},
        {EyeOf(kRight, LensOf(-2), kWithTheRule), {Spherical, Gp}},
        {EyeOf(kRight, LensOf(-2, -1, 180), kWithTheRule), {Spherical, Toric, Gp}},
        {EyeOf(kRight, LensOf(-3, 1, 90), kWithTheRule), {Spherical, Toric, Gp}},  // plus form
    };
    for (const auto& c : cases) {
        const Fit fit = FitEyes(Request({c.eye}));
        ASSERT_EQ(fit.eyes.size(), 1u);
        std::vector<FitLensType> types;
        for (const FitOption& option : fit.eyes[0].options) {
            types.push_back(option.type);
        }
        EXPECT_EQ(types, c.types) << testing::PrintToString(c.eye.spectacle.sphere.millionths);
    }
}

// -3.00 -3.00 x 180 on a cornea of 45 D at 180 and 48 D at 90: the GP lens
// on K corrects it all (the tear lens takes the cylinder), the soft toric
// lens leaves the 0.75 D beyond its largest cylinder, the sphere the whole
// cylinder about its spherical equivalent.
TEST_F(EyeFitTest, ResidualIsTheRefractionMinusTheLens) {
    const Fit fit = FitEyes(Request({EyeOf(kRight, LensOf(-3, -3, 180), kWithTheRule)}));
    const EyeFit& eye = fit.eyes[0];
    EXPECT_EQ(eye.atCornea, (Prescription{-3, -3, 180}));
    ASSERT_EQ(eye.options.size(), 3u);
    const FitOption& spherical = eye.options[0];
    EXPECT_EQ(spherical.lens, LensOf(-4.5));
    EXPECT_EQ(spherical.schedule, "soft");
    EXPECT_EQ(spherical.residual, (Prescription{1.5, -3, 180}));
    EXPECT_EQ(spherical.blur, 1.5);  // M 0, J0 1.5
    const FitOption& toric = eye.options[1];
    EXPECT_EQ(toric.lens, LensOf(-3, -2.25, 180));
    EXPECT_TRUE(toric.cylinderOutside);
    EXPECT_FALSE(toric.InSchedule());
    EXPECT_EQ(toric.residual, (Prescription{0, -0.75, 180}));
    EXPECT_EQ(toric.blur, 0.5303300858899106);  // sqrt(2 * 0.375²)
    const FitOption& gp = eye.options[2];
    EXPECT_EQ(gp.lens, LensOf(-3));
    EXPECT_EQ(gp.schedule, "gp");
    EXPECT_EQ(gp.residual, (Prescription{0, 0, 180}));
    EXPECT_EQ(gp.blur, 0);
    ASSERT_TRUE(gp.gp);
    EXPECT_EQ(gp.gp->baseCurve, 7.5);
    EXPECT_EQ(gp.gp->flatK, 45);
    EXPECT_EQ(gp.gp->steepK, 48);
    EXPECT_EQ(gp.gp->tearLens, 0);
    EXPECT_EQ(eye.best, 2u);
    // Every report gives the same residual as its option.
    for (const FitOption& option : eye.options) {
        EXPECT_EQ(option.report.residual, option.residual) << LensTypeName(option.type);
    }
    EXPECT_TRUE(fit.warnings.empty());
}

TEST_F(EyeFitTest, WritesLensesAndResidualsInTheRequestsForm) {
    FitRequest request = Request({EyeOf(kRight, LensOf(-3, -3, 180), kWithTheRule)});
    request.form = CylinderForm::Plus;
    const EyeFit eye = FitEyes(request).eyes[0];
    EXPECT_EQ(eye.atCornea, (Prescription{-6, 3, 90}));
    EXPECT_EQ(eye.options[0].residual, (Prescription{-1.5, 3, 90}));
    EXPECT_EQ(eye.options[1].lens, LensOf(-5.25, 2.25, 90));
    EXPECT_EQ(eye.options[1].residual, (Prescription{-0.75, 0.75, 90}));
    EXPECT_EQ(eye.options[1].blur, 0.5303300858899106);
}

// A spectacle lens written in plus form is the same eye.
TEST_F(EyeFitTest, EitherFormOfTheSpectacleLens) {
    const EyeFit minus = FitEyes(Request({EyeOf(kRight, LensOf(-5.25, -1, 170), kWithTheRule)}, 13)).eyes[0];
    const EyeFit plus = FitEyes(Request({EyeOf(kRight, LensOf(-6.25, 1, 80), kWithTheRule)}, 13)).eyes[0];
    EXPECT_EQ(plus.atCornea, minus.atCornea);
    ASSERT_EQ(plus.options.size(), minus.options.size());
    for (std::size_t i = 0; i < plus.options.size(); ++i) {
        EXPECT_EQ(plus.options[i].lens, minus.options[i].lens) << i;
        EXPECT_EQ(plus.options[i].residual, minus.options[i].residual) << i;
        EXPECT_EQ(plus.options[i].blur, minus.options[i].blur) << i;
    }
}

// The base curve on flat K, given, or a difference from flat K; flat K is
// the larger radius, whichever reading comes first. Steeper adds minus,
// flatter adds plus, here on -3.00 -3.00 x 180.
TEST_F(EyeFitTest, BaseCurveChoices) {
    using Kind = BaseCurveChoice::Kind;
    const KeratometerPair steepFirst{{7.03125, 90}, {7.5, 180}};
    const struct {
        KeratometerPair keratometry;
        BaseCurveChoice choice;
        double baseCurve;
        double tearLens;
        Lens lens;
    } cases[] = {
        {kWithTheRule, {Kind::OnFlatK, 0}, 7.5, 0, LensOf(-3)},
        {steepFirst, {Kind::OnFlatK, 0}, 7.5, 0, LensOf(-3)},
        {kWithTheRule, {Kind::Given, 6.75}, 6.75, 5, LensOf(-8)},
        {kWithTheRule, {Kind::Steeper, 0.3}, 7.2, 1.875, LensOf(-4.875)},
        {steepFirst, {Kind::Flatter, 0.9375}, 8.4375, -5, LensOf(2)},
    };
    for (const auto& c : cases) {
        const FitRequest request = Request({EyeOf(kRight, LensOf(-3, -3, 180), c.keratometry, c.choice)});
        const FitOption gp = FitEyes(request).eyes[0].options.back();
        ASSERT_TRUE(gp.gp);
        EXPECT_EQ(gp.gp->baseCurve, c.baseCurve);
        EXPECT_EQ(gp.gp->flat.meridian, 180);
        EXPECT_EQ(gp.gp->tearLens, c.tearLens) << c.baseCurve;
        EXPECT_EQ(gp.lens, c.lens) << c.baseCurve;
        EXPECT_EQ(gp.residual, (Prescription{0, 0, 180})) << c.baseCurve;
    }
}

// The worked example of calc/optics/gp_lens.h, through the fit.
TEST_F(EyeFitTest, GpWorkedExample) {
    const FitRequest request =
        Request({EyeOf(kRight, LensOf(-3, -1.5, 180), KeratometerPair{{7.80, 180}, {7.50, 90}},
                       {BaseCurveChoice::Kind::Given, 7.75})});
    const FitOption gp = FitEyes(request).eyes[0].options.back();
    EXPECT_EQ(gp.lens, LensOf(-3.25));
    EXPECT_EQ(ResidualText(gp.residual, {}), "+0.20 -0.23 x 090");
    EXPECT_EQ(gp.gp->exactPower, -3.2791563275434186);
}

TEST_F(EyeFitTest, TheToricLensIsTheClinicConversionsLens) {
    FitRequest request = Request(
        {EyeOf(kLeft, LensOf(-5.25, -1.75, 170), std::nullopt, {}, LensRotation{15, RotationSide::Right})},
        13);
    request.keepSphericalEquivalent = true;
    const FitOption toric = FitEyes(request).eyes[0].options[1];
    ClinicRequest clinic;
    clinic.sphere = {"-5.25", "S"};
    clinic.distance = {"13", "VD"};
    clinic.cylinder = FieldText{"-1.75", "C"};
    clinic.axis = FieldText{"170", "A"};
    clinic.schedule = &softToric_;
    clinic.keepSphericalEquivalent = true;
    clinic.rotation = FieldText{"15R", "R"};
    const ClinicResult expected = ClinicConversion(clinic, U'.');
    EXPECT_EQ(toric.lens, expected.report.rounding->lens);
    EXPECT_EQ(toric.report.exact, expected.report.exact);
    ASSERT_TRUE(toric.report.rotation);
    EXPECT_EQ(toric.report.rotation->orderAt, expected.report.rotation->orderAt);
}

// A trial lens that settled 10° left is ordered at 010 for a 180 axis (LARS)
// and sits at 180: nothing is left. At 15° left the order, rounded to the
// axis step, is 020 and sits at 005: the residual is that of two -1.25
// cylinders 5° apart, its axis 45° from theirs on the eye (137.5), not
// where the order is written (152.5).
TEST_F(EyeFitTest, ToricResidualIsWhereTheLensSits) {
    const auto toric = [&](int degrees) {
        return FitEyes(Request({{kRight,
                                 LensOf(-3, -1.25, 180),
                                 std::nullopt,
                                 {},
                                 LensRotation{degrees, RotationSide::Left}}}))
            .eyes[0]
            .options[1];
    };
    const FitOption settled10 = toric(10);
    EXPECT_EQ(settled10.lens, LensOf(-3, -1.25, 10));
    EXPECT_EQ(settled10.blur, 0);
    EXPECT_EQ(settled10.report.rotation->sitsAt, 170);
    const FitOption settled15 = toric(15);
    EXPECT_EQ(settled15.lens, LensOf(-3, -1.25, 20));
    EXPECT_EQ(settled15.residual.axis, 138);
    EXPECT_NEAR(settled15.residual.cylinder, -0.2178893568691454, 1e-12);  // -2.5 sin 5°
    EXPECT_NEAR(settled15.blur, 0.1089446784345727, 1e-12);                // 1.25 sin 5°
}

TEST_F(EyeFitTest, BestIsTheSmallestBlurTheFirstOfEqualOnes) {
    const struct {
        EyeRequest eye;
        std::size_t best;
    } cases[] = {
        {EyeOf(kRight, LensOf(-2), KeratometerPair{{7.5, 180}, {7.5, 90}}), 0},  // both leave nothing
        {EyeOf(kRight, LensOf(-2, -0.75, 180)), 1},
        {EyeOf(kRight, LensOf(-2, -0.25, 180)), 0},  // the toric lens rounds to the same sphere
        {EyeOf(kRight, LensOf(-3, -3, 180), kWithTheRule), 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitEyes(Request({c.eye})).eyes[0].best, c.best);
    }
}

TEST_F(EyeFitTest, WithoutASchedulesRoundsToTheHundredth) {
    FitRequest request = Request({EyeOf(kRight, LensOf(-4.75, -0.75, 180), kWithTheRule)}, 12);
    request.sphericalSchedule = request.toricSchedule = request.gpSchedule = nullptr;
    const EyeFit eye = FitEyes(request).eyes[0];
    for (const FitOption& option : eye.options) {
        EXPECT_EQ(option.schedule, "0.01") << LensTypeName(option.type);
    }
    // -4.49 -0.67 x 180 at the cornea: the toric lens to the hundredth leaves almost nothing.
    EXPECT_EQ(eye.options[1].lens, LensOf(-4.49, -0.67, 180));
    EXPECT_LT(eye.options[1].blur, 0.005);
}

TEST_F(EyeFitTest, WarningsNameTheEye) {
    const Fit fit = FitEyes(Request(
        {EyeOf(kRight, LensOf(-45)), EyeOf(kLeft, LensOf(-2, -1, 90), KeratometerPair{{12, 180}, {7.5, 60}})},
        30));
    const std::vector<Warning> expected{
        {"Vertex distance", "Vertex distance: 30 mm is outside the usual 5 to 25 mm"},
        {"Right eye", "Right eye: -45 D is beyond \u00B140 D"},
        {"Left eye K", "Left eye K: 12 mm is outside the usual 5 to 11 mm"},
        {"Left eye K", "Left eye K: 180 and 60 are 60\u00B0 apart, not 90\u00B0"},
    };
    EXPECT_EQ(fit.warnings, expected);
    ASSERT_EQ(fit.eyes.size(), 2u);
    EXPECT_EQ(fit.eyes[1].eye, kLeft);
}

TEST_F(EyeFitTest, RefusesWhatNoEyeHas) {
    ExpectFieldError<EFieldError>(
        [&] {
            FitEyes(
                Request({EyeOf(kLeft, LensOf(-2), std::nullopt, {}, LensRotation{10, RotationSide::Left})}));
        },
        "Left eye rotation", "Left eye rotation: a sphere has no axis to turn");
    ExpectFieldError<EFieldError>([&] { FitEyes(Request({EyeOf(kRight, LensOf(-2))}, -1)); },
                                  "Vertex distance", "Vertex distance must not be negative, not '-1'");
    ExpectFieldError<EFieldError>(
        [&] {
            FitEyes(Request({EyeOf(kRight, LensOf(-2), kWithTheRule, {BaseCurveChoice::Kind::Steeper, 8})}));
        },
        "Right eye base curve", "Right eye base curve must not be negative, not '-0.5'");
}

// A meridian whose far point lay at the cornea, and a base curve as steep as
// flat K is flat, failed with a bare division by zero that named no field.
TEST_F(EyeFitTest, DivisionByZeroNamedNoField) {
    const struct {
        EyeRequest eye;
        double distance;
        std::string field;
        std::string message;
    } cases[] = {
        {EyeOf(kRight, LensOf(100)), 10, "Right eye",
         "Right eye: 100 D at 10 mm has no power at the cornea (Floating point division by zero)"},
        // The cylinder's meridian: -2 + 102 = +100 D.
        {EyeOf(kLeft, LensOf(-2, 102, 90)), 10, "Left eye",
         "Left eye: 100 D at 10 mm has no power at the cornea (Floating point division by zero)"},
        {EyeOf(kRight, LensOf(-2), kWithTheRule, {BaseCurveChoice::Kind::Steeper, 7.5}), 12,
         "Right eye base curve", "Right eye base curve must be above 0, not '0'"},
    };
    for (const auto& c : cases) {
        ExpectFieldError<EFieldError>([&] { FitEyes(Request({c.eye}, c.distance)); }, c.field, c.message);
    }
}

}  // namespace
}  // namespace vertexcalc
