// SPDX-License-Identifier: MIT
#include "calc/optics/chart_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace vertexcalc {
namespace {

Decimal D(std::string_view text) {
    return ReadDecimal(text, '.');
}

TEST(ChartStepsTest, ComputesEachPowerExactly) {
    const struct {
        std::string_view from;
        std::string_view step;
        std::uint64_t index;
        std::string_view power;
    } cases[] = {
        {"-10", "0.25", 3, "-9.25"},
        {"0", "0.1", 3, "0.3"},
        {"0", "0.1", 10, "1"},
        {"-1", "0.1", 10, "0"},
        {"-0.3", "0.1", 3, "0"},
        {"-20", "0.25", 9'999, "2479.75"},
        {"5", "1", 0, "5"},
        {"-1000000", "0.000001", 9'999, "-999999.990001"},
        // Down by a negative step, as a chart from a FROM above TO.
        {"0.3", "-0.1", 3, "0"},
        {"-1", "-0.25", 4, "-2"},
        {"1000000", "-0.000001", 9'999, "999999.990001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PowerInRange(D(c.from), D(c.step), c.index), D(c.power))
            << c.from << " + " << c.index << " * " << c.step;
    }
}

TEST(ChartStepsTest, CountsThePowersUpToTheEnd) {
    const struct {
        std::string_view from;
        std::string_view to;
        std::string_view step;
        std::optional<std::uint64_t> count;
    } cases[] = {
        {"-1", "1", "0.25", 9},
        {"5", "5", "1", 1},
        {"0", "0.3", "0.1", 4},
        {"0", "1", "0.1", 11},
        {"0", "0.35", "0.1", 4},    // stops short of a half step
        {"0", "0.999999", "1", 1},  // short by a millionth, still beyond
        {"-0.3", "0", "0.1", 4},    // ends on 0, not a binary hair above it
        {"-9", "0.1", "0.1", 92},
        {"0", "99", "1", 100},  // exactly at the limit
        {"0", "100", "1", std::nullopt},
        {"-1000000", "1000000", "0.000001", std::nullopt},
        {"-1000000", "1000000", "1000000", 3},
        // Downwards the same, from FROM down to TO.
        {"1", "-1", "0.25", 9},
        {"0.35", "0", "0.1", 4},
        {"0.999999", "0", "1", 1},
        {"99", "0", "1", 100},
        {"100", "0", "1", std::nullopt},
        {"1000000", "-1000000", "0.000001", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PowerRangeCount(D(c.from), D(c.to), D(c.step), 100), c.count)
            << c.from << " to " << c.to << " by " << c.step;
    }
}

// Powers far beyond what a text reads still count and land exactly: the
// span of the extreme millionths overflows a signed difference.
TEST(ChartStepsTest, ExtremeMillionthsDoNotOverflow) {
    const Decimal lowest{INT64_MIN};
    const Decimal highest{INT64_MAX};
    EXPECT_EQ(PowerRangeCount(lowest, highest, highest, 100), 3u);
    EXPECT_EQ(PowerInRange(lowest, highest, 2), Decimal{INT64_MAX - 1});
    EXPECT_EQ(PowerRangeCount(highest, lowest, highest, 100), 3u);
    EXPECT_EQ(PowerInRange(highest, -highest, 2), Decimal{-INT64_MAX});
}

}  // namespace
}  // namespace vertexcalc
