// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <ostream>

#include "calc/numbers/calc_error.h"
#include "calc/optics/keratometry.h"
#include "calc/optics/spherical_equivalent.h"
#include "calc/optics/toric.h"
#include "calc/optics/vertex_distance_change.h"
#include "tests/optics/prescription_printer.h"

namespace vertexcalc {

void PrintTo(const CornealAstigmatism& astigmatism, std::ostream* out) {
    *out << astigmatism.cylinder << " x " << astigmatism.axis;
}

namespace {

// Expected values in this file come from the exact-rational model
// tests/optics/clinic_model.py (`python3 clinic_model.py cases`): every step
// rounded to a 64-bit significand, stored values to 53 bits.

TEST(SphericalEquivalentTest, IsTheMeanOfTheMeridians) {
    const struct {
        Prescription input;
        double expected;
    } cases[] = {
        {{-5, -2, 180}, -6},        {{-7, 2, 90}, -6},      // the same lens in plus form
        {{0.25, -0.25, 90}, 0.125}, {{0.1, 0.2, 45}, 0.2},  // 0.1 + 0.1 in the extended format, stored
        {{-3, 0, 30}, -3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SphericalEquivalent(c.input), c.expected) << c.input.sphere << " " << c.input.cylinder;
    }
}

// The spherical equivalent of a converted toric lens comes from its converted
// meridians: +4.00 -3.00 x 90 at 14 mm has +2.63, while converting the
// spectacle SE +2.50 would give +2.59.
TEST(SphericalEquivalentTest, OfTheConvertedMeridiansIsNotTheConvertedEquivalent) {
    const Prescription contactLens =
        ConvertPrescription({4, -3, 90}, 14, VertexDirection::ToContactLens, CylinderForm::Minus);
    EXPECT_EQ(contactLens, (Prescription{4.237288135593221, -3.22308935263176, 90}));
    EXPECT_EQ(SphericalEquivalent(contactLens), 2.6257434592773405);
    EXPECT_EQ(ConvertPower(SphericalEquivalent({4, -3, 90}), 14, VertexDirection::ToContactLens),
              2.5906735751295336);
}

TEST(SphericalEquivalentTest, FailsBeyondTheDoubleRange) {
    EXPECT_THROW(SphericalEquivalent({1.7e308, 1.7e308, 90}), EOverflow);
}

TEST(VertexDistanceChangeTest, CarriesEachMeridianThroughTheCornea) {
    const struct {
        Prescription input;
        double from;
        double to;
        Prescription expected;
    } cases[] = {
        {{-8, 0, 180}, 14, 10, {-7.751937984496124, 0, 180}},
        {{-5, -2, 180}, 12, 10, {-4.9504950495049505, -1.9528580076942603, 180}},
        {{-7, 2, 90}, 12, 10, {-6.903353057199211, 1.9528580076942603, 90}},  // plus form stays plus
        {{10, -1.5, 45}, 12, 0, {11.363636363636363, -1.8981575217655386, 45}},
        {{6.25, -0.75, 30}, 10, 14, {6.097560975609756, -0.7159562789365657, 30}},
        {{12.5, 0, 180}, 12, 13, {12.345679012345679, 0, 180}},
        {{-3, 0, 30}, 14, 14, {-3, 0, 30}},
        {{-5, -2, 180}, 12, 12, {-5, -2, 180}},
        // The meridian +0.50 beside -9.22 keeps its digits: the meridians are
        // carried on their own, not through a stored sphere and cylinder.
        {{-9.22, 9.72, 157}, 5.7, 5.7, {-9.22, 9.72, 157}},
        {{-9.22, 9.72, 157}, 5.7, 12, {-9.788579424448518, 10.287009370119653, 157}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChangeVertexDistance(c.input, c.from, c.to), c.expected)
            << c.input.sphere << " " << c.input.cylinder << " from " << c.from << " to " << c.to;
    }
}

TEST(VertexDistanceChangeTest, FailsAtThePole) {
    // 1 - 0.01 * 100 is zero at 10 mm.
    EXPECT_THROW(ChangeVertexDistance({100, 0, 180}, 10, 12), EZeroDivide);
    EXPECT_THROW(ChangeVertexDistance({-3, 103, 5}, 10, 12), EZeroDivide);
}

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
