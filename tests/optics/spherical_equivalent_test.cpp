// SPDX-License-Identifier: MIT
#include "calc/optics/spherical_equivalent.h"

#include <gtest/gtest.h>

#include "calc/numbers/calc_error.h"
#include "calc/optics/toric.h"
#include "tests/optics/prescription_printer.h"

namespace vertexcalc {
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

}  // namespace
}  // namespace vertexcalc
