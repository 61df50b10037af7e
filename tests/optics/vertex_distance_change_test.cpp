// SPDX-License-Identifier: MIT
#include "calc/optics/vertex_distance_change.h"

#include <gtest/gtest.h>

#include "calc/numbers/calc_error.h"
#include "tests/optics/prescription_printer.h"

namespace vertexcalc {
namespace {

// Expected values in this file come from the exact-rational model
// tests/optics/clinic_model.py (`python3 clinic_model.py cases`): every step
// rounded to a 64-bit significand, stored values to 53 bits.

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

}  // namespace
}  // namespace vertexcalc
