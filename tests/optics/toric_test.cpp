// SPDX-License-Identifier: MIT
#include "calc/optics/toric.h"

#include <gtest/gtest.h>

#include "calc/numbers/calc_error.h"
#include "tests/optics/prescription_printer.h"

namespace vertexcalc {
namespace {

constexpr auto kMinus = CylinderForm::Minus;
constexpr auto kPlus = CylinderForm::Plus;
constexpr auto kToContactLens = VertexDirection::ToContactLens;
constexpr auto kToSpectacle = VertexDirection::ToSpectacle;

// Expected values from exact rationals: the meridian sum and each step of the
// conversion rounded to a 64-bit significand, stored values to 53 bits; the
// sphere is the meridian the form puts first, the cylinder the other minus it.
TEST(ToricTest, ConvertsEachMeridianAndWritesTheForm) {
    const struct {
        Prescription input;
        double distance;
        VertexDirection direction;
        CylinderForm form;
        Prescription expected;
    } cases[] = {
        // -5 -2 x 180 at 12 mm: meridians -5 and -7.
        {{-5, -2, 180}, 12, kToContactLens, kMinus, {-4.716981132075472, -1.7405834435702845, 180}},
        {{-5, -2, 180}, 12, kToContactLens, kPlus, {-6.4575645756457565, 1.7405834435702845, 90}},
        // The same lens in plus form.
        {{-7, 2, 90}, 12, kToContactLens, kPlus, {-6.4575645756457565, 1.7405834435702845, 90}},
        {{-7, 2, 90}, 12, kToContactLens, kMinus, {-4.716981132075472, -1.7405834435702845, 180}},
        {{6, 1.5, 45}, 12, kToContactLens, kMinus, {8.241758241758241, -1.7762410003789304, 135}},
        {{6, 1.5, 135}, 12, kToContactLens, kMinus, {8.241758241758241, -1.7762410003789304, 45}},
        {{6, 1.5, 1}, 12, kToContactLens, kMinus, {8.241758241758241, -1.7762410003789304, 91}},
        {{-3, 0, 30}, 14, kToContactLens, kMinus, {-2.8790786948176583, 0, 30}},
        {{-3, 0, 30}, 14, kToContactLens, kPlus, {-2.8790786948176583, 0, 30}},
        // Meridians 50 and 150 become 100 and -300: the order swaps across the pole.
        {{50, 100, 10}, 10, kToContactLens, kPlus, {-300, 400, 100}},
        {{50, 100, 10}, 10, kToContactLens, kMinus, {100, -400, 10}},
        // Back from the written contact lens values.
        {{-4.71698113207547, -1.74058344357028, 180},
         12,
         kToSpectacle,
         kMinus,
         {-4.999999999999998, -1.9999999999999947, 180}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertPrescription(c.input, c.distance, c.direction, c.form), c.expected);
    }
}

TEST(ToricTest, FormOfTheInput) {
    EXPECT_EQ(FormOf({-5, -2, 180}), kMinus);
    EXPECT_EQ(FormOf({-7, 2, 90}), kPlus);
    EXPECT_EQ(FormOf({-3, 0, 30}), kMinus);
}

TEST(ToricTest, FailsLikeTheConversion) {
    // The meridian -3 + 103 = 100 is at the pole of 10 mm.
    EXPECT_THROW(ConvertPrescription({-3, 103, 5}, 10, kToContactLens, kMinus), EZeroDivide);
    // The meridian sum is beyond the double range.
    EXPECT_THROW(ConvertPrescription({1e308, 1e308, 5}, 14, kToContactLens, kMinus), EOverflow);
}

}  // namespace
}  // namespace vertexcalc
