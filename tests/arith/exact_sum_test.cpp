// SPDX-License-Identifier: MIT
#include "calc/arith/exact_sum.h"

#include <gtest/gtest.h>

#include <vector>

namespace vertexcalc {
namespace {

// Expected positions come from the exact-rational model
// tests/optics/lens_rounding_model.py (fractions.Fraction: doubles as the
// binary fractions they are).

TEST(ExactSumTest, PlacesSumsOfDoublesAmongTheDecimals) {
    const struct {
        std::vector<double> terms;
        GridPosition position;
    } cases[] = {
        {{0x1.0000000000000p-3}, {250000, true}},                  // exactly a lens
        {{0x1.999999999999ap-4}, {200000, false}},                 // the double 0.1 is above a tenth
        {{-0x1.999999999999ap-4}, {-200001, false}},               // and its negative below minus a tenth
        {{0x1.7e43c8800759cp+996}, {4611686018427387904, false}},  // far beyond the clamp
        {{-0x1.7e43c8800759cp+996}, {-4611686018427387904, false}},
        {{0x0.0000000000001p-1022}, {0, false}},                            // the smallest subnormal
        {{-0x0.0000000000001p-1022}, {-1, false}},                          // floors to -1 half-millionth
        {{0x1.0000000000000p-3, -0x1.0000000000000p-60}, {249999, false}},  // just below a midpoint
        {{0x1.fffffffffffffp+1023, -0x1.fffffffffffffp+1023, 0x1.0000000000000p-2},
         {500000, true}},  // cancelling extremes
        {{-0x1.0210842108421p+3}, {-16129033, false}},
    };
    for (const auto& c : cases) {
        ExactSum sum;
        for (const double term : c.terms) {
            sum.Add(term);
        }
        EXPECT_EQ(sum.Position(), c.position) << c.terms.front();
    }
}

TEST(ExactSumTest, ScalesTermsByPowersOfTwo) {
    ExactSum sum;
    sum.Add(3, -1);
    sum.Add(-2, -1);
    EXPECT_EQ(sum.Position(), (GridPosition{1'000'000, true}));
    sum.Add(0x1p-1074, -8);  // the lowest bit the accumulator holds
    EXPECT_EQ(sum.Position(), (GridPosition{1'000'000, false}));
}

}  // namespace
}  // namespace vertexcalc
