// SPDX-License-Identifier: MIT
#include "calc/optics/lens_rounding.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <vector>

#include "calc/optics/builtin_schedules.h"

namespace vertexcalc {
namespace {

// Expected lenses come from the exact-rational model
// tests/optics/lens_rounding_model.py (fractions.Fraction: doubles as the
// binary fractions they are, schedule values as the decimals written).

TEST(LensRoundingTest, RoundsOnceInMinusForm) {
    const struct {
        std::string_view schedule;
        double sphere;
        double cylinder;
        int axis;
        bool keepSphericalEquivalent;
        std::int64_t roundedSphere;  // millionths
        std::int64_t roundedCylinder;
        int roundedAxis;
        bool sphereOutside;
        bool cylinderOutside;
    } cases[] = {
        {"quarter", -0x1.03ed8428aa0cfp+3, -0x1.9835cad403b8ep+0, 180, false, -8000000, -1500000, 180, false,
         false},  // -9 -2 x 180 at 12 mm
        {"quarter", -0x1.0000000000000p+2, -0x1.a000000000000p+0, 180, false, -4000000, -1500000, 180, false,
         false},  // cylinder tie: toward the smaller
        {"quarter", -0x1.0000000000000p+2, -0x1.a000000000000p+0, 180, true, -4000000, -1500000, 180, false,
         false},  // ... and the sphere moves by 1/16
        {"quarter", 0x1.1000000000000p+1, 0x0.0p+0, 180, false, 2250000, 0, 0, false,
         false},  // sphere tie: toward plus
        {"quarter", -0x1.1000000000000p+1, 0x0.0p+0, 180, false, -2000000, 0, 0, false, false},
        {"quarter", 0x1.7e43c8800759cp+996, -0x1.7e43c8800759cp+996, 90, false, 1000000000000, -1000000000000,
         90, true, true},  // beyond every band
        {"quarter", 0x0.0000000000001p-1022, 0x0.0p+0, 180, false, 0, 0, 0, false,
         false},  // a subnormal is a plano lens
        {"soft", -0x1.9000000000000p+2, 0x0.0p+0, 180, false, -6000000, 0, 0, false,
         false},  // between the bands, a tie
        {"soft", -0x1.9333333333333p+2, 0x0.0p+0, 180, false, -6500000, 0, 0, false,
         false},  // between the bands, nearer -6.50
        {"soft", 0x1.6ba2e8ba2e8bap+3, 0x0.0p+0, 180, false, 8000000, 0, 0, true,
         false},  // +10 at 12 mm: beyond +8
        {"soft", -0x1.a000000000000p+3, 0x0.0p+0, 180, false, -12000000, 0, 0, true, false},
        {"soft", -0x1.8000000000000p+1, -0x1.0000000000000p+0, 90, false, -3500000, 0, 0, false,
         true},  // no cylinders: a sphere at the equivalent
        {"soft-toric", -0x1.0000000000000p+1, -0x1.8000000000000p-2, 93, false, -2250000, 0, 0, false,
         false},  // half the smallest cylinder: a sphere
        {"soft-toric", -0x1.0000000000000p+1, -0x1.801a36e2eb1c4p-2, 93, false, -2000000, -750000, 90, false,
         false},  // just above half: the smallest cylinder
        {"soft-toric", -0x1.0000000000000p+1, -0x1.3333333333333p-2, 93, false, -2250000, 0, 0, false,
         false},  // a sphere at -2.15
        {"soft-toric", -0x1.0000000000000p+1, -0x1.0000000000000p+0, 15, false, -2000000, -750000, 20, false,
         false},  // cylinder tie; axis tie goes up
        {"soft-toric", -0x1.0000000000000p+1, -0x1.0000000000000p+0, 4, false, -2000000, -750000, 180, false,
         false},  // axis to 0, written 180
        {"soft-toric", -0x1.0000000000000p+1, -0x1.0000000000000p+0, 175, false, -2000000, -750000, 180,
         false, false},
        {"soft-toric", -0x1.999999999999ap+1, -0x1.7333333333333p+1, 180, false, -3250000, -2250000, 180,
         false, true},  // cylinder beyond -2.25
        {"soft-toric", -0x1.999999999999ap+1, -0x1.7333333333333p+1, 180, true, -3500000, -2250000, 180,
         false, true},  // ... keeping the equivalent
        {"soft-toric", 0x1.0000000000000p-3, -0x1.0000000000000p-60, 180, false, 0, 0, 0, false,
         false},  // the equivalent is just below a tie
        {"gp", 0x1.1000000000000p+0, -0x1.0000000000000p-2, 37, false, 1125000, -250000, 37, false,
         false},  // eighth steps: the sphere tie goes to plus
        {"gp", 0x1.0000000000000p+0, -0x1.0000000000000p-4, 37, false, 1000000, 0, 0, false,
         false},  // half an eighth of cylinder: a sphere
        {"gp", -0x1.e000000000000p+4, -0x1.8000000000000p+3, 37, false, -25000000, -10000000, 37, true, true},
    };
    for (const auto& c : cases) {
        const Schedule schedule = *BuiltinSchedule(c.schedule);
        const RoundedLens rounded =
            RoundLens(ExactLensOf({c.sphere, c.cylinder, c.axis}), schedule, c.keepSphericalEquivalent);
        const RoundedLens expected{
            {{c.roundedSphere}, {c.roundedCylinder}, c.roundedAxis}, c.sphereOutside, c.cylinderOutside};
        EXPECT_EQ(rounded, expected) << c.schedule << " " << c.sphere << " " << c.cylinder << " x " << c.axis
                                     << (c.keepSphericalEquivalent ? " keeping the equivalent" : "");
    }
}

// The double 0.1 is above a tenth, so 0.25 was under 2.5 binary steps and went to 0.2.
TEST(LensRoundingTest, StepOfOneTenthIsExact) {
    const Schedule tenths = StepSchedule(ReadDecimal("0.1", U'.'), "0.1");
    EXPECT_EQ(RoundSphere(0.25, tenths), (NearestLens{{300'000}, false}));
    EXPECT_EQ(RoundSphere(-0.25, tenths), (NearestLens{{-200'000}, false}));
    EXPECT_EQ(RoundSphere(0.1, tenths), (NearestLens{{100'000}, false}));
}

TEST(LensRoundingTest, StepScheduleReachesTheReadLimit) {
    const Schedule sevens = StepSchedule({7'000'000}, "7");
    EXPECT_EQ(sevens.spheres, (std::vector<Band>{{{-999'999'000'000}, {999'999'000'000}, {7'000'000}}}));
    EXPECT_EQ(RoundSphere(1e7, sevens), (NearestLens{{999'999'000'000}, true}));
    EXPECT_EQ(*BuiltinSchedule("quarter"), StepSchedule({250'000}, "quarter"));
}

TEST(LensRoundingTest, TransposesExactly) {
    const struct {
        Lens minus;
        Lens plus;
    } cases[] = {
        {{{-8'000'000}, {-1'500'000}, 180}, {{-9'500'000}, {1'500'000}, 90}},
        {{{250'000}, {-125'000}, 45}, {{125'000}, {125'000}, 135}},
        {{{11'500'000}, {0}, 0}, {{11'500'000}, {0}, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Transposed(c.minus), c.plus);
        EXPECT_EQ(Transposed(c.plus), c.minus);
        EXPECT_EQ(InForm(c.minus, CylinderForm::Plus), c.plus);
        EXPECT_EQ(InForm(c.minus, CylinderForm::Minus), c.minus);
    }
}

}  // namespace
}  // namespace vertexcalc
