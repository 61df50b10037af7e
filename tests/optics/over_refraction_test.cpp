// SPDX-License-Identifier: MIT
#include "calc/optics/over_refraction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/numbers/calc_error.h"
#include "calc/optics/axis_direction.h"
#include "tests/optics/prescription_printer.h"
#include "tests/optics/rotation_sides.h"

namespace vertexcalc {
namespace {

constexpr LensRotation kNoRotation{};

// Expected values from the power-vector model over_refracted_lens in
// tests/optics/clinic_model.py: exact rationals rounded at each step as the
// extended format rounds, checked against its textbook power-vector sum in
// 100-digit decimals (over_refraction_reference), which agrees to 15 digits
// and on every axis. The model's rotation is where the lens sits against its
// label: Right(10) is its 10, Left(10) its -10.
TEST(OverRefractionTest, AddsThePowerVectors) {
    const struct {
        Prescription lens;
        Prescription over;
        LensRotation rotation;
        double distance;
        Prescription expected;
    } cases[] = {
        // Aligned and crossed cylinders add meridian by meridian, exactly.
        {{-2, -1.25, 180}, {0.5, -0.5, 90}, kNoRotation, 0, {-2, -0.75, 180}},
        {{-2, -1.25, 180}, {0.5, -0.5, 180}, kNoRotation, 0, {-1.5, -1.75, 180}},
        {{-2, 0, 180}, {0.5, -0.5, 90}, kNoRotation, 0, {-1.5, -0.5, 90}},
        {{-1, -1, 90}, {-0.5, 1, 90}, kNoRotation, 0, {-1.5, 0, 90}},  // the cylinders cancel
        // A lens in plus form comes back in minus form.
        {{2, 1.5, 90}, {0, 0, 180}, kNoRotation, 0, {3.5, -1.5, 180}},
        // Oblique cylinders.
        {{-3, -1, 180}, {0.25, -0.5, 45}, kNoRotation, 0, {-2.9409830056250525, -1.118033988749895, 13}},
        {{0, -1, 180}, {0.5, -1, 30}, kNoRotation, 0, {0.36602540378443865, -1.7320508075688772, 15}},
        {{0, -1, 180}, {0.5, -1, 150}, kNoRotation, 0, {0.36602540378443865, -1.7320508075688772, 165}},
        // Equal cylinders 45° apart meet halfway, at 22.5 and 157.5: the larger axis.
        {{0, -1, 180}, {0, -1, 45}, kNoRotation, 0, {-0.2928932188134525, -1.4142135623730951, 23}},
        {{0, -1, 180}, {0, -1, 135}, kNoRotation, 0, {-0.2928932188134525, -1.4142135623730951, 158}},
        // A lens turned right sits at its axis plus the turn, one turned left at
        // its axis minus it; the sum is turned back by the same amount.
        {{-3, -1, 180}, {0.25, -0.5, 45}, Right(10), 0, {-2.8691235970244113, -1.2617528059511771, 11}},
        {{-3, -1, 180}, {0.25, -0.5, 45}, Left(10), 0, {-3.0235601148428244, -0.9528797703143514, 15}},
        {{-4, -1.75, 10}, {0.25, -0.75, 90}, Left(5), 0, {-4.490127553121628, -1.0197448937567444, 14}},
        {{-1.5, -2.25, 170}, {-0.25, -0.5, 20}, Right(3), 0, {-1.8370736805179746, -2.575852638964051, 175}},
        // The over-refraction at 12 mm is carried to the cornea first.
        {{-6, -1.25, 20}, {-1, -1, 110}, Right(15), 12, {-7.7776545673332205, -0.6359581578236784, 45}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OverRefractedLens(c.lens, c.over, c.rotation, c.distance).minusForm, c.expected)
            << testing::PrintToString(c.lens) << " over " << testing::PrintToString(c.over);
    }
}

// IACLE Contact Lens Course, Module 3 (first edition), lecture 3.3
// "Astigmatism", appendix B: the over-refraction expected from a toric lens
// mislocated on the eye (L. Williams, 1993), given to 0.01 D with the angle
// from the eye's axis to the over-refraction's axis. A clockwise
// mislocation (as the examiner sees it: a turn to the left) gives an axis
// error on the anticlockwise side, so a plano lens of cylinder C labelled
// 180 that turned left over-refracts at the axis error itself (x 040 for a
// 10° turn), one that turned right at 180 minus it. The lens to order is
// plano C at 180 plus the turn (left) or minus it (right), to the table's
// two decimals.
TEST(OverRefractionTest, CompensatesAPublishedMislocation) {
    const struct {
        double cylinder;
        int mislocation;
        double overSphere;
        double overCylinder;
        int axisError;
    } rows[] = {
        {-0.75, 30, 0.38, -0.75, 30}, {-1.00, 10, 0.17, -0.35, 40}, {-1.50, 20, 0.51, -1.03, 35},
        {-1.75, 20, 0.60, -1.20, 35}, {-2.00, 30, 1.00, -2.00, 30}, {-2.25, 40, 1.45, -2.89, 25},
        {-2.75, 40, 1.77, -3.54, 25}, {-3.00, 10, 0.52, -1.04, 40},
    };
    for (const auto& row : rows) {
        for (const LensRotation rotation : {Left(row.mislocation), Right(row.mislocation)}) {
            const bool left = rotation.side == RotationSide::Left;
            const Prescription over{row.overSphere, row.overCylinder,
                                    left ? row.axisError : 180 - row.axisError};
            const Prescription ordered =
                OverRefractedLens({0, row.cylinder, 180}, over, rotation, 0).minusForm;
            const auto label = testing::Message()
                               << row.cylinder << " turned " << row.mislocation << (left ? "L" : "R");
            EXPECT_NEAR(ordered.sphere, 0, 0.006) << label;
            EXPECT_NEAR(ordered.cylinder, row.cylinder, 0.006) << label;
            EXPECT_EQ(ordered.axis, left ? row.mislocation : 180 - row.mislocation) << label;
        }
    }
}

// J. M. Jackson, "A Closer Look at Soft Toric Contact Lens Calculators",
// Contact Lens Spectrum: a -1.00 -2.00 x 180 lens turned 15° to the
// examiner's right looks through axis 015 and over-refracts at
// +0.50 -1.00 x 143; right subtract orders -1.00 -2.00 x 165. The published
// over-refraction is itself rounded to 0.25 D, so the exact sum lies within
// a degree and 0.01 D of the published lens (165.6°).
TEST(OverRefractionTest, OrdersThePublishedLensForARightTurn) {
    const ExactLens ordered = OverRefractedLens({-1, -2, 180}, {0.5, -1, 143}, Right(15), 0);
    EXPECT_NEAR(ordered.minusForm.sphere, -1, 0.01);
    EXPECT_NEAR(ordered.minusForm.cylinder, -2, 0.01);
    EXPECT_EQ(RoundAxis(ordered.axis, 5), 165);
    EXPECT_EQ(ordered.axis.halfDegrees, 331);  // 165.5° to 166°
    // The mirror image, a turn to the left, orders the mirrored axis.
    EXPECT_EQ(OverRefractedLens({-1, -2, 180}, {0.5, -1, 37}, Left(15), 0).minusForm.axis, 14);
}

// Worked by hand from power vectors: a plano lens of cylinder C at 180
// turned t degrees left sits at 180 - t, leaving the eye's C x 180 minus
// C x (180 - t), whose vectors give the over-refraction |C| sin t,
// -2 |C| sin t x (45 - t/2); turned right, the axis is 135 + t/2. Added back,
// the order is plano C at t (left add) or 180 - t (right subtract).
TEST(OverRefractionTest, CompensatesHandWorkedTurnsBothWays) {
    const struct {
        double cylinder;
        int turn;
        double sine;  // sin t
    } rows[] = {
        {-1, 10, 0.17364817766693033},   {-2, 20, 0.3420201433256687},  {-1.5, 30, 0.5},
        {-0.75, 6, 0.10452846326765347}, {-2.5, 50, 0.766044443118978},
    };
    for (const auto& row : rows) {
        const double sphere = -row.cylinder * row.sine;
        const Prescription overLeft{sphere, 2 * row.cylinder * row.sine, 45 - row.turn / 2};
        const Prescription overRight{sphere, 2 * row.cylinder * row.sine, 135 + row.turn / 2};
        const Prescription left =
            OverRefractedLens({0, row.cylinder, 180}, overLeft, Left(row.turn), 0).minusForm;
        const Prescription right =
            OverRefractedLens({0, row.cylinder, 180}, overRight, Right(row.turn), 0).minusForm;
        EXPECT_NEAR(left.sphere, 0, 1e-12) << row.turn;
        EXPECT_NEAR(left.cylinder, row.cylinder, 1e-12) << row.turn;
        EXPECT_EQ(left.axis, row.turn) << row.turn;
        EXPECT_NEAR(right.sphere, 0, 1e-12) << row.turn;
        EXPECT_NEAR(right.cylinder, row.cylinder, 1e-12) << row.turn;
        EXPECT_EQ(right.axis, 180 - row.turn) << row.turn;
    }
}

// The exact axis is rounded once, straight to the schedule's step: 94.92°
// goes to 90 in steps of 10, where rounding it to 95 first gave 100.
TEST(OverRefractionTest, KeepsTheAxisExactForTheSchedule) {
    const ExactLens ordered = OverRefractedLens({0, -1.5, 87}, {0.5, -1, 107}, kNoRotation, 0);
    EXPECT_EQ(ordered.minusForm.axis, 95);
    EXPECT_EQ(RoundAxis(ordered.axis, 10), 90);
    EXPECT_FALSE(ordered.wholeAxis);
}

// Two equal cylinders add up exactly halfway between their axes, where the
// rounded vector could fall short: 71 and 108 meet at 89.5, which goes up.
TEST(OverRefractionTest, EqualCylindersMeetExactlyHalfway) {
    const struct {
        int lensAxis;
        int overAxis;
        int halfDegrees;
    } rows[] = {{71, 108, 179}, {108, 71, 179}, {170, 15, 5}, {15, 170, 5}, {1, 2, 3}};
    for (const auto& row : rows) {
        const ExactLens ordered =
            OverRefractedLens({0, -1, row.lensAxis}, {0, -1, row.overAxis}, kNoRotation, 0);
        EXPECT_EQ(ordered.axis.halfDegrees, row.halfDegrees) << row.lensAxis << " and " << row.overAxis;
    }
    EXPECT_EQ(OverRefractedLens({0, -1, 71}, {0, -1, 108}, kNoRotation, 0).minusForm.axis, 90);
}

// Hand-derived from the vertex formula toward the spectacle plane,
// F = Fc / (1 + d Fc), each principal meridian on its own; the doubles from
// measured_over_refraction in tests/optics/clinic_model.py, which rounds
// each step as the extended format does.
TEST(OverRefractionTest, MeasuresTheResidualInTheTrialFrame) {
    const struct {
        Prescription atCornea;
        double distance;
        CylinderForm form;
        Prescription measured;
    } cases[] = {
        {{0.25, 0, 180}, 12, CylinderForm::Minus, {0.24925224327018944, 0, 180}},    // 0.25 / 1.003
        {{-0.125, 0, 180}, 10, CylinderForm::Minus, {-0.1251564455569462, 0, 180}},  // -0.125 / 0.99875
        // 4 / 1.04 along 180, 2 / 1.02 across: the cylinder shrinks less than the sphere.
        {{4, -2, 180}, 10, CylinderForm::Minus, {3.8461538461538463, -1.8853695324283561, 180}},
        {{4, -2, 180}, 10, CylinderForm::Plus, {1.9607843137254901, 1.8853695324283561, 90}},
        {{0.5, -1.5, 35}, 0, CylinderForm::Minus, {0.5, -1.5, 35}},  // in the cornea's plane nothing changes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MeasuredOverRefraction(c.atCornea, c.distance, c.form), c.measured)
            << testing::PrintToString(c.atCornea) << " at " << c.distance;
    }
    // -100 D at the cornea has its far point in a frame 10 mm away.
    EXPECT_THROW(MeasuredOverRefraction({-100, 0, 180}, 10, CylinderForm::Minus), EZeroDivide);
}

// The over-refraction expected over a lens, fed back as found at the same
// distance, orders the lens plus its residual: measuring and ordering are
// the two directions of one vertex formula.
TEST(OverRefractionTest, TheMeasuredResidualOrdersTheLensPlusTheResidual) {
    const Prescription lens{-6, -1.25, 20};
    const Prescription residual{0.75, -0.5, 110};
    const Prescription direct = OverRefractedLens(lens, residual, kNoRotation, 0).minusForm;
    const Prescription fedBack =
        OverRefractedLens(lens, MeasuredOverRefraction(residual, 12, CylinderForm::Minus), kNoRotation, 12)
            .minusForm;
    EXPECT_NEAR(fedBack.sphere, direct.sphere, 1e-14);
    EXPECT_NEAR(fedBack.cylinder, direct.cylinder, 1e-14);
    EXPECT_EQ(fedBack.axis, direct.axis);
}

TEST(OverRefractionTest, FailsLikeTheConversion) {
    // The over-refraction's meridian 100 is at the pole of 10 mm.
    EXPECT_THROW(OverRefractedLens({-3, -1, 180}, {100, 0, 180}, kNoRotation, 10), EZeroDivide);
    // The squares of the cylinders overflow the extended range only far beyond
    // any lens; the sphere overflows the double range first.
    EXPECT_THROW(OverRefractedLens({1.7e308, -1, 180}, {1.7e308, 0, 180}, kNoRotation, 0), EOverflow);
}

}  // namespace
}  // namespace vertexcalc
