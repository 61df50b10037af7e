// SPDX-License-Identifier: MIT
#include "calc/over_refraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "calc/calc_error.h"

namespace vertexcalc {

// Defined with the toric tests, in the same test program.
void PrintTo(const Prescription& prescription, std::ostream* out);

namespace {

constexpr LensRotation kNoRotation{};

LensRotation Left(int degrees) {
    return {degrees, RotationSide::Left};
}

LensRotation Right(int degrees) {
    return {degrees, RotationSide::Right};
}

// Expected values from the power-vector model over_refracted_lens in
// tests/calc/clinic_model.py: exact rationals rounded at each step as the
// extended format rounds, checked against its textbook power-vector sum in
// 100-digit decimals (over_refraction_reference), which agrees to 15 digits
// and on every axis.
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
        // Left adds to the lens axis, right subtracts; the result is moved back.
        {{-3, -1, 180}, {0.25, -0.5, 45}, Left(10), 0, {-2.8691235970244113, -1.2617528059511771, 11}},
        {{-3, -1, 180}, {0.25, -0.5, 45}, Right(10), 0, {-3.0235601148428244, -0.9528797703143514, 15}},
        {{-4, -1.75, 10}, {0.25, -0.75, 90}, Right(5), 0, {-4.490127553121628, -1.0197448937567444, 14}},
        {{-1.5, -2.25, 170}, {-0.25, -0.5, 20}, Left(3), 0, {-1.8370736805179746, -2.575852638964051, 175}},
        // The over-refraction at 12 mm is carried to the cornea first.
        {{-6, -1.25, 20}, {-1, -1, 110}, Left(15), 12, {-7.7776545673332205, -0.6359581578236784, 45}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OverRefractedLens(c.lens, c.over, c.rotation, c.distance), c.expected)
            << testing::PrintToString(c.lens) << " over " << testing::PrintToString(c.over);
    }
}

// IACLE Contact Lens Course, Module 3 (first edition), lecture 3.3
// "Astigmatism", appendix B: the over-refraction expected from a toric lens
// mislocated on the eye (L. Williams, 1993), given to 0.01 D with the angle
// from the eye's axis to the over-refraction's axis. A plano lens of cylinder
// C labelled 180 that turns `mislocation` degrees gives that over-refraction;
// with the rotation observed (left, then the mirror image to the right), the
// lens to order is plano C at 180 minus (or plus) the rotation, to the table's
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
                                    left ? 180 - row.axisError : row.axisError};
            const Prescription ordered = OverRefractedLens({0, row.cylinder, 180}, over, rotation, 0);
            const auto label = testing::Message()
                               << row.cylinder << " turned " << row.mislocation << (left ? "L" : "R");
            EXPECT_NEAR(ordered.sphere, 0, 0.006) << label;
            EXPECT_NEAR(ordered.cylinder, row.cylinder, 0.006) << label;
            EXPECT_EQ(ordered.axis, left ? 180 - row.mislocation : row.mislocation) << label;
        }
    }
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
