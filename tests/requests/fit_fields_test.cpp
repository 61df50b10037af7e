// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calc/optics/builtin_schedules.h"
#include "calc/optics/keratometry.h"
#include "calc/requests/eye_fit.h"
#include "calc/requests/fit_report.h"
#include "tests/support/expect_calc_error.h"

namespace vertexcalc {
namespace {

class FitFieldsTest : public testing::Test {
protected:
    Fit FitOf(const FitFields& fields) { return FitFromFields(fields, request_, U'.'); }

    FitRequest request_ = [this] {
        FitRequest request;
        request.sphericalSchedule = &soft_;
        request.toricSchedule = &softToric_;
        request.gpSchedule = &gp_;
        request.form = CylinderForm::Plus;
        return request;
    }();

private:
    Schedule soft_ = *BuiltinSchedule("soft");
    Schedule softToric_ = *BuiltinSchedule("soft-toric");
    Schedule gp_ = *BuiltinSchedule("gp");
};

EyeFields Given(std::string_view prescription) {
    return {{prescription, "ignored"}, {}, {}, {}, false, std::nullopt};
}

TEST_F(FitFieldsTest, ReadsEachEyeIntoTheRequestKeepingItsOptions) {
    EyeFields left = Given("pl -1.00 x 90");
    left.keratometry = FieldText{"7.80/7.65@180", ""};
    left.baseCurve = FieldText{"0.05 steeper", ""};
    const Fit fit = FitOf({Given("-4.75 -1.75 x 180"), left, {"12", "VD"}});

    EXPECT_EQ(fit.vertexDistance, 12);
    EXPECT_EQ(fit.form, CylinderForm::Plus);
    ASSERT_EQ(fit.eyes.size(), 2u);
    EXPECT_EQ(fit.eyes[0].eye, Eye::Right);
    EXPECT_EQ(fit.eyes[0].spectacle, (Lens{{-4'750'000}, {-1'750'000}, 180}));
    EXPECT_EQ(fit.eyes[1].eye, Eye::Left);
    EXPECT_EQ(fit.eyes[1].spectacle, (Lens{{0}, {-1'000'000}, 90}));
    // Only the eye with keratometry has a GP option.
    const auto hasGp = [](const EyeFit& eye) {
        for (const FitOption& option : eye.options) {
            if (option.type == FitLensType::Gp) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(hasGp(fit.eyes[0]));
    EXPECT_TRUE(hasGp(fit.eyes[1]));
}

TEST_F(FitFieldsTest, FitsTheOneEyeGiven) {
    const Fit fit = FitOf({std::nullopt, Given("+2.00 DS"), {"12", "VD"}});
    ASSERT_EQ(fit.eyes.size(), 1u);
    EXPECT_EQ(fit.eyes[0].eye, Eye::Left);
    EXPECT_EQ(fit.eyes[0].spectacle, (Lens{{2'000'000}, {0}, 0}));
}

// A keratometer read in dioptres was taken as millimetres: 43 became a 43 mm
// base curve. 20 to 100 is a power, read as the radius 1000(n - 1)/K with the
// fit's index (337.5/43 = 7.849 mm at 1.3375; roboculator.com diopter-to-mm
// converter), and the details echo it as typed.
TEST_F(FitFieldsTest, KeratometryInDioptresWasReadAsMillimetres) {
    for (const double index : {kStandardKeratometricIndex, 1.332}) {
        EyeFields right = Given("-2.00 -1.00 x 180");
        right.keratometry = FieldText{"43.00/44.00@180", ""};
        FitRequest request = request_;
        request.keratometricIndex = index;
        const Fit fit = FitFromFields({right, std::nullopt, {"12", "VD"}}, request, U'.');
        const FitOption& gp = fit.eyes[0].options.back();
        ASSERT_EQ(gp.type, FitLensType::Gp);
        EXPECT_EQ(gp.gp->baseCurve, CornealRadius(43, index)) << index;
        EXPECT_EQ(gp.gp->flat.dioptres, Decimal{43'000'000}) << index;
    }
    EyeFields right = Given("-2.00 -1.00 x 180");
    right.keratometry = FieldText{"43.00/44.00@180", ""};
    const std::string text = FitText(FitOf({right, std::nullopt, {"12", "VD"}}), {});
    EXPECT_NE(text.find("on flat K 43.00 D = 7.849 mm at 180; steep K 44.00 D = 7.670 mm at 90"),
              std::string::npos)
        << text;
}

// The fields are read right eye, left eye, then the distance, each eye's
// prescription before its readings: the first bad one is reported, named
// after its eye and part.
TEST_F(FitFieldsTest, ReportsTheFirstBadFieldByItsEye) {
    EyeFields badK = Given("-1 -1 x 10");
    badK.keratometry = FieldText{"7.8/7.6", ""};
    EyeFields badBaseCurve = Given("-1 -1 x 10");
    badBaseCurve.baseCurve = FieldText{"0", ""};
    badBaseCurve.keratometry = FieldText{"7.8/7.6@x", ""};
    EyeFields badRotation = Given("-1 -1 x 10");
    badRotation.rotation = FieldText{"15", ""};
    EyeFields sphereTurned = Given("-1");
    sphereTurned.rotation = FieldText{"10L", ""};
    const struct {
        FitFields fields;
        std::string field;
        std::string message;
    } cases[] = {
        {{Given("-1 -1 x 190"), Given("-1 -1 x 200"), {"x", "VD"}},
         "Right eye",
         "Right eye: axis 190 is beyond 180"},
        {{Given("-1"), Given("-1 -1 x 200"), {"x", "VD"}}, "Left eye", "Left eye: axis 200 is beyond 180"},
        {{badK, std::nullopt, {"12", "VD"}},
         "Right eye K",
         "Right eye K: the first reading's meridian must follow an '@', as 7.80/7.65@180"},
        {{std::nullopt, badBaseCurve, {"12", "VD"}},
         "Left eye K",
         "Left eye K: meridian 'x' is not whole degrees from 0 to 180"},
        {{Given("-1"), badRotation, {"12", "VD"}},
         "Left eye rotation",
         "Left eye rotation must be whole degrees from 0 to 90 and L or R, as 15L, 15 L or L15 (R alike), "
         "not "
         "'15'"},
        {{Given("-1"), Given("-2"), {"1,2", "VD"}}, "VD", "VD: '1,2' is not a valid floating point value"},
        // The fit names the distance as its field does.
        {{Given("-1"), std::nullopt, {"-12", "VD"}}, "VD", "VD must not be negative, not '-12'"},
        {{std::nullopt, std::nullopt, {"x", "VD"}},
         "Right eye",
         "Right eye: a fit needs a prescription for the right eye, the left eye or both"},
        {{std::nullopt, sphereTurned, {"12", "VD"}},
         "Left eye rotation",
         "Left eye rotation: a sphere has no axis to turn"},
    };
    for (const auto& c : cases) {
        ExpectFieldError<EFieldError>([&] { FitOf(c.fields); }, c.field, c.message);
    }
}

}  // namespace
}  // namespace vertexcalc
