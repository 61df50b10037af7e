// SPDX-License-Identifier: MIT
#include "calc/optics/keratometry.h"

#include <gtest/gtest.h>

#include <ostream>

#include "calc/numbers/calc_error.h"

namespace vertexcalc {

void PrintTo(const CornealAstigmatism& astigmatism, std::ostream* out) {
    *out << astigmatism.cylinder << " x " << astigmatism.axis;
}

namespace {

// Expected values in this file come from the exact-rational model
// tests/optics/clinic_model.py (`python3 clinic_model.py cases`): every step
// rounded to a 64-bit significand, stored values to 53 bits.

TEST(KeratometryTest, ConvertsRadiusAndPower) {
    const struct {
        double value;
        double index;
        double power;
    } cases[] = {
        {7.80, kStandardKeratometricIndex, 43.269230769230774},  // 43.27 D
        {7.5, kStandardKeratometricIndex, 45},
        {7.2, kStandardKeratometricIndex, 46.875},  // exact: 1000 n is 1337.5
        {-7.8, kStandardKeratometricIndex, -43.269230769230774},
        {7.80, 1.332, 42.56410256410256},
        {8.05, 1.336, 41.7391304347826},
        // The same quotient gives the radius of a power.
        {43.25, kStandardKeratometricIndex, 7.803468208092486},
        {45, kStandardKeratometricIndex, 7.5},
        {46.875, kStandardKeratometricIndex, 7.2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CornealPower(c.value, c.index), c.power) << c.value << " with " << c.index;
        EXPECT_EQ(CornealRadius(c.value, c.index), c.power) << c.value << " with " << c.index;
    }
}

TEST(KeratometryTest, AstigmatismIsAMinusCylinderAtTheFlatterMeridian) {
    const struct {
        KeratometerReading first;
        KeratometerReading second;
        CornealAstigmatism expected;
    } cases[] = {
        {{7.80, 180}, {7.50, 90}, {-1.7307692307692264, 180}},  // with the rule
        {{7.50, 90}, {7.80, 0}, {-1.7307692307692264, 180}},    // either order, 0 written as 180
        {{7.62, 90}, {7.71, 180}, {-0.5170195165293023, 180}},
        {{7.71, 90}, {7.62, 180}, {-0.5170195165293023, 90}},  // against the rule
        {{7.80, 45}, {7.80, 135}, {0, 45}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CornealAstigmatismOf(c.first, c.second), c.expected)
            << c.first.radiusMillimetres << " / " << c.second.radiusMillimetres;
    }
}

TEST(KeratometryTest, FailsForAZeroRadius) {
    EXPECT_THROW(CornealPower(0), EZeroDivide);
    EXPECT_THROW(CornealRadius(-0.0), EZeroDivide);
    EXPECT_THROW(CornealPower(0, 1), EZeroDivide);  // would be 0 / 0
    EXPECT_THROW(CornealAstigmatismOf({7.8, 180}, {0, 90}), EZeroDivide);
    EXPECT_THROW(CornealPower(1e-320), EOverflow);
}

}  // namespace
}  // namespace vertexcalc
