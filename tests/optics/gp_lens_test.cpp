// SPDX-License-Identifier: MIT
#include "calc/optics/gp_lens.h"

#include <gtest/gtest.h>

#include "calc/numbers/calc_error.h"
#include "calc/numbers/checked_result.h"
#include "calc/optics/builtin_schedules.h"
#include "calc/optics/lens_rounding.h"
#include "tests/optics/prescription_printer.h"

namespace vertexcalc {
namespace {

// Radii whose keratometric powers 337.5 / r are exact binary fractions, so
// that every expected value below is exact: 7.5 -> 45, 6.75 -> 50,
// 7.03125 -> 48, 8.4375 -> 40, and 7.2 -> 46.875 (the quotient rounds back
// to it). The other values follow each step of the calculation in exact
// rationals, rounded as the extended format and doubles round
// (tests/optics/clinic_model.py's ext and dbl).
constexpr double k45 = 7.5;
constexpr double k50 = 6.75;
constexpr double k48 = 7.03125;
constexpr double k40 = 8.4375;
constexpr double k46875 = 7.2;

TEST(GpLensTest, TearLensIsTheBaseCurvesPowerMinusFlatK) {
    const struct {
        double baseCurve;
        double flat;
        double expected;
    } cases[] = {
        {k45, k45, 0},                      // on K
        {k50, k45, 5},                      // steeper than K: a plus tear lens
        {k46875, k45, 1.875},               //
        {k40, k45, -5},                     // flatter: a minus one
        {k45, k48, -3},                     //
        {7.75, 7.80, 0.27915632754341857},  // 43.548... - 43.269...
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TearLensPower(c.baseCurve, c.flat), c.expected) << c.baseCurve << " on " << c.flat;
    }
    // Another keratometric index scales both powers: 336 / 7 - 336 / 8.4 = 48 - 40.
    EXPECT_EQ(TearLensPower(7, 8.4, 1.336), 8);
}

TEST(GpLensTest, SteeperAddsMinusFlatterAddsPlus) {
    // Cornea 45 D at 180 and 48 D at 90 (-3.00 x 180 of corneal astigmatism),
    // refraction at the cornea -3.00 -3.00 x 180: the tear lens corrects the
    // cylinder, and the lens's power is the flat meridian's -3 minus the tear lens.
    const Prescription atCornea{-3, -3, 180};
    const KeratometerReading flat{k45, 180};
    const KeratometerReading steep{k48, 90};
    const struct {
        double baseCurve;
        double tearLens;
        double power;
    } cases[] = {
        {k45, 0, -3},
        {k46875, 1.875, -4.875},  // steeper: minus added
        {k50, 5, -8},
        {k40, -5, 2},  // flatter: plus added
    };
    for (const auto& c : cases) {
        const GpLensPower gp = SphericalGpPower(atCornea, flat, steep, c.baseCurve);
        EXPECT_EQ(gp.flatK, 45);
        EXPECT_EQ(gp.steepK, 48);
        EXPECT_EQ(gp.tearLens, c.tearLens) << c.baseCurve;
        EXPECT_EQ(gp.flatMeridianRefraction, -3) << c.baseCurve;
        EXPECT_EQ(gp.power, c.power) << c.baseCurve;
        // The tear lens: its own power in the flat meridian, the corneal cylinder across it.
        EXPECT_EQ(SphereCylinderOf(gp.tearLensVector), (Prescription{c.tearLens, -3, 180})) << c.baseCurve;
    }
}

TEST(GpLensTest, FlatMeridianRefractionFollowsTheCylindersAxis) {
    const struct {
        Prescription atCornea;
        KeratometerReading flat;
        KeratometerReading steep;
        double expected;
    } cases[] = {
        {{-3, -3, 180}, {k45, 180}, {k48, 90}, -3},    // the axis is the flat meridian: the sphere
        {{-2, -1, 90}, {k45, 180}, {k48, 90}, -3},     // across it: sphere + cylinder
        {{-1, -2, 45}, {k45, 180}, {k48, 90}, -2},     // 45° off: half the cylinder
        {{-3, -3, 180}, {k45, 0}, {k48, 90}, -3},      // meridian 0 is 180
        {{-3, -3, 90}, {k45, 90}, {k48, 180}, -3},     // against the rule
        {{2, -1.5, 180}, {k45, 90}, {k48, 180}, 0.5},  // the other meridian of the lens
    };
    for (const auto& c : cases) {
        const GpLensPower gp = SphericalGpPower(c.atCornea, c.flat, c.steep, c.flat.radiusMillimetres);
        EXPECT_EQ(gp.flatMeridianRefraction, c.expected) << testing::PrintToString(c.atCornea);
        EXPECT_EQ(gp.power, c.expected) << testing::PrintToString(c.atCornea);
    }
    // Against the rule the tear lens's cylinder lies at 90.
    const GpLensPower gp = SphericalGpPower({-3, -3, 90}, {k45, 90}, {k48, 180}, k45);
    EXPECT_EQ(SphereCylinderOf(gp.tearLensVector), (Prescription{0, -3, 90}));
}

// The rule's direction, pinned by published examples (radii from their
// dioptres with CornealRadius, the index 1.3375 they use).
TEST(GpLensTest, PublishedExamples) {
    const Schedule quarter = StepSchedule({250'000}, "0.25");
    // Custom Craft Lens, "B-Design" fitting guide (customcraftlens.com/bdesign):
    // K 43.25 / 44.00, refraction -2.00 -1.00 x 180; a trial lens of 43.50,
    // 0.25 D steeper than K, leaves a tear lens of +0.25 and an
    // over-refraction of -0.25; on K the lens is the refraction's sphere, -2.00.
    {
        const KeratometerReading flat{CornealRadius(43.25), 180};
        const KeratometerReading steep{CornealRadius(44), 90};
        const GpLensPower onK = SphericalGpPower({-2, -1, 180}, flat, steep, flat.radiusMillimetres);
        const GpLensPower steeper = SphericalGpPower({-2, -1, 180}, flat, steep, CornealRadius(43.5));
        EXPECT_NEAR(steeper.tearLens, 0.25, 1e-12);
        EXPECT_NEAR(onK.power, -2, 1e-12);
        EXPECT_NEAR(steeper.power, -2.25, 1e-12);  // steeper: add minus
    }
    // Visual Eyes Training, "RGP fitting homework answers"
    // (visualeyestraining.com/rgo-fitting-homework-answers), patient 1:
    // -7.50 -1.50 x 180, K 44.00 / 45.50: a base curve 0.50 D steeper than K
    // makes a +0.50 tear lens and needs 0.50 more minus, one 0.50 D flatter a
    // -0.50 tear lens and 0.50 more plus.
    {
        const KeratometerReading flat{CornealRadius(44), 180};
        const KeratometerReading steep{CornealRadius(45.5), 90};
        const Prescription atCornea{-7.5, -1.5, 180};
        const double onK = SphericalGpPower(atCornea, flat, steep, flat.radiusMillimetres).power;
        const GpLensPower steeper = SphericalGpPower(atCornea, flat, steep, CornealRadius(44.5));
        const GpLensPower flatter = SphericalGpPower(atCornea, flat, steep, CornealRadius(43.5));
        EXPECT_NEAR(steeper.tearLens, 0.5, 1e-12);
        EXPECT_NEAR(steeper.power - onK, -0.5, 1e-12);
        EXPECT_NEAR(flatter.tearLens, -0.5, 1e-12);
        EXPECT_NEAR(flatter.power - onK, 0.5, 1e-12);
    }
    // "Rules for CLP" (scribd.com/doc/204769786), question 10: K 7.90
    // horizontal / 7.70 vertical, refraction -2.75 -0.50 x 180 in minus form,
    // base curve 7.80, 0.10 mm steeper than flat K: the lens is -3.25 (steeper,
    // add minus) and -0.50 x 090 of against-the-rule astigmatism is left
    // uncorrected, the corneal astigmatism being larger than the refractive.
    {
        const Prescription atCornea{-2.75, -0.5, 180};
        const GpLensPower gp = SphericalGpPower(atCornea, {7.90, 180}, {7.70, 90}, 7.80);
        EXPECT_GT(gp.tearLens, 0);
        EXPECT_EQ(RoundSphere(gp.power, quarter).power, (Decimal{-3'250'000}));
        const Prescription residual =
            SphereCylinderOf(Difference(VectorOf(ExactLensOf(atCornea)), gp.tearLensVector));
        EXPECT_EQ(residual.axis, 90);
        EXPECT_EQ(RoundSphere(residual.cylinder, quarter).power, (Decimal{-500'000}));
    }
}

// The header's worked example.
TEST(GpLensTest, WorkedExample) {
    const GpLensPower gp = SphericalGpPower({-3, -1.5, 180}, {7.80, 180}, {7.50, 90}, 7.75);
    EXPECT_EQ(gp.tearLens, 0.27915632754341857);
    EXPECT_EQ(gp.power, -3.2791563275434186);
    EXPECT_EQ(RoundSphere(gp.power, *BuiltinSchedule("gp")).power, (Decimal{-3'250'000}));
    const Prescription residual =
        SphereCylinderOf(Difference(VectorOf(ExactLensOf({-3, -1.5, 180})), gp.tearLensVector));
    EXPECT_EQ(residual.axis, 90);
    EXPECT_NEAR(residual.cylinder, -0.2308, 1e-4);
}

TEST(GpLensTest, FailsForAZeroRadius) {
    EXPECT_THROW(TearLensPower(0, 7.8), EZeroDivide);
    EXPECT_THROW(TearLensPower(7.8, 0), EZeroDivide);
    EXPECT_THROW(SphericalGpPower({-3, 0, 180}, {7.8, 180}, {7.7, 90}, 0), EZeroDivide);
    EXPECT_THROW(SphericalGpPower({-3, 0, 180}, {7.8, 180}, {0, 90}, 7.8), EZeroDivide);
    EXPECT_THROW(TearLensPower(1e-320, 7.8), EOverflow);
}

}  // namespace
}  // namespace vertexcalc
