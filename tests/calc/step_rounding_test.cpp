// SPDX-License-Identifier: MIT
#include "calc/step_rounding.h"

#include <gtest/gtest.h>

#include "calc/calc_error.h"

namespace vertexcalc {
namespace {

// Expected values: the integer k nearest to the exact rational value / step
// (floor(value / step + 1/2) for ties toward plus), then k * step rounded to
// a double, both with exact rationals.
TEST(StepRoundingTest, RoundsToTheNearestMultiple) {
    const struct {
        double value;
        double step;
        double rounded;
    } cases[] = {
        {-0x1.7085a6926d152p+1, 0.25, -3},  // -2.87907869481766, the converted -3 at 14 mm
        {4.20168067226891, 0.25, 4.25},
        {2.125, 0.25, 2.25},  // a tie goes toward plus
        {-2.125, 0.25, -2},   // for a negative value too
        {2.375, 0.25, 2.5},   // not toward the even multiple
        {-0.125, 0.25, 0},
        {0x1.0ffffffffffffp+1, 0.25, 2},       // the double just below the tie 2.125
        {-0x1.1000000000001p+1, 0.25, -2.25},  // just beyond the tie -2.125
        {7, 0.25, 7},
        {0, 0.25, 0},
        {1e-300, 0.25, 0},
        {0.3, 0.1, 0.30000000000000004},  // 3 * 0.1 as a double
        // 0.1 is a bit above a tenth, so 0.25 is a bit under 2.5 steps; the
        // quotient rounded to a double would be 2.5 and round up.
        {0.25, 0.1, 0.2},
        {-0.25, 0.1, -0.2},
        {1e20, 0.25, 1e20},
        {-2.87907869481766, 1e308, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundToStep(c.value, c.step), c.rounded) << c.value << " by " << c.step;
    }
}

TEST(StepRoundingTest, OverflowsBeyondTheDoubleRange) {
    EXPECT_THROW(RoundToStep(1.7e308, 1e308), EOverflow);  // the nearest multiple is 2e308
    EXPECT_EQ(RoundToStep(1.4e308, 1e308), 1e308);
}

}  // namespace
}  // namespace vertexcalc
