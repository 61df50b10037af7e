// SPDX-License-Identifier: MIT
#include "calc/power_range.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "calc/calc_error.h"

namespace vertexcalc {
namespace {

// Expected values: index * step and from + that, each rounded to a 64-bit
// significand, then to 53 bits, with exact rationals.
TEST(PowerRangeTest, ComputesEachPowerFromItsIndex) {
    const struct {
        double from;
        double step;
        std::uint64_t index;
        double power;
    } cases[] = {
        {-10, 0.25, 3, -9.25},
        {0, 0.1, 3, 0.30000000000000004},
        // Adding 0.1 ten times gives 0.9999999999999999.
        {0, 0.1, 10, 1},
        {-20, 0.25, 10'000, 2480},
        {5, 1, 0, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PowerInRange(c.from, c.step, c.index), c.power)
            << c.from << " + " << c.index << " * " << c.step;
    }
    EXPECT_THROW(PowerInRange(1e308, 1e308, 1), EOverflow);
}

TEST(PowerRangeTest, CountsThePowersUpToTheEnd) {
    const struct {
        double from;
        double to;
        double step;
        std::optional<std::uint64_t> count;
    } cases[] = {
        {-1, 1, 0.25, 9},
        {5, 5, 1, 1},
        {0, 0.3, 0.1, 4},  // 3 * 0.1 overshoots the double 0.3 by one part in 10^16
        {0, 1, 0.1, 11},
        {0, 0.35, 0.1, 4},       // stops short of a half step
        {0, 1 - 0x1p-19, 1, 1},  // a whole step short
        {0, 0.99999999, 1, 1},   // short by a hundred-millionth, still beyond
        // A last power counts when it passes TO by at most 2^-50 of the larger of |FROM| and |TO|.
        {-1, -0x1p-50, 1, 2},
        {-1, -0x1p-49, 1, 1},
        {-8, -0x1p-47, 1, 9},
        {-8, -0x1p-46, 1, 8},
        {0, 0.7, 0.1, 8},   // 7 * 0.1 is 0.7000000000000001
        {-0.3, 0, 0.1, 4},  // -0.3 + 3 * 0.1 is 2.8e-17
        // -9 + 91 * 0.1 is 0.1000000000000005, 36 units in the last place
        // above 0.1 but a sixteenth of the overshoot allowed beside 9.
        {-9, 0.1, 0.1, 92},
        {1e-300, 3e-300, 1e-300, 3},
        {0, 99, 1, 100},  // exactly at the limit
        {0, 100, 1, std::nullopt},
        {0, 1e9, 1, std::nullopt},
        {-1e308, 1e308, 5e-324, std::nullopt},
        {-1e308, 1e308, 1e308, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PowerRangeCount(c.from, c.to, c.step, 100), c.count)
            << c.from << " to " << c.to << " by " << c.step;
    }
}

}  // namespace
}  // namespace vertexcalc
