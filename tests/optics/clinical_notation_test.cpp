// SPDX-License-Identifier: MIT
#include "calc/optics/clinical_notation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace vertexcalc {
namespace {

TEST(ClinicalNotationTest, WritesPowersAsClinicsDo) {
    const struct {
        std::int64_t millionths;
        Notation notation;
        std::string_view text;
    } cases[] = {
        {11'500'000, {}, "+11.50"},
        {-4'750'000, {}, "-4.75"},
        {-4'750'000, {true, U'.'}, "\u22124.75"},
        {125'000, {}, "+0.125"},
        {-8'125'000, {}, "-8.125"},
        {0, {}, "0.00"},
        {-12'000'000, {false, U','}, "-12,00"},
        {62'500, {}, "+0.0625"},
        {1'000'000'000'000, {}, "+1000000.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClinicalPower({c.millionths}, c.notation), c.text) << c.millionths;
    }
}

TEST(ClinicalNotationTest, WritesComputedPowersToTheHundredth) {
    const struct {
        double power;
        Notation notation;
        std::string_view text;
    } cases[] = {
        {0.2296, {}, "+0.23"},           {-0.4405, {true, U','}, "\u22120,44"}, {0.004, {}, "0.00"},
        {-0.125, {}, "-0.12"},  // halfway goes toward plus
        {999999.999, {}, "+1000000.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HundredthsPower(c.power, c.notation), c.text) << c.power;
    }
}

// The hundredths end at ±10^6: a residual beyond was written as that end
// (+1000000.00) while its JSON number said 20833332998.0088.
TEST(ClinicalNotationTest, HundredthsScheduleEndCappedTheText) {
    EXPECT_EQ(HundredthsPower(20833332998.0088, {}), "+20833332998.0088");
    EXPECT_EQ(HundredthsPower(-20832333006.0088, {true, U'.'}), "\u221220832333006.0088");
    EXPECT_EQ(HundredthsPower(1e300, {}), "+1E300");
}

TEST(ClinicalNotationTest, WritesLensesAsClinicsDo) {
    const struct {
        Lens lens;
        Notation notation;
        std::string_view text;
    } cases[] = {
        {{{11'500'000}, {0}, 0}, {}, "+11.50 DS"},
        {{{-4'750'000}, {-1'750'000}, 180}, {}, "-4.75 -1.75 x 180"},
        {{{-8'000'000}, {-1'250'000}, 10}, {}, "-8.00 -1.25 x 010"},
        {{{-8'000'000}, {-1'250'000}, 10}, {true, U'.'}, "\u22128.00 \u22121.25 \u00D7 010"},
        {{{0}, {-500'000}, 5}, {}, "plano -0.50 x 005"},
        {{{0}, {0}, 0}, {true, U','}, "plano"},
        {{{-9'500'000}, {1'500'000}, 90}, {false, U','}, "-9,50 +1,50 x 090"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClinicalLens(c.lens, c.notation), c.text);
    }
}

}  // namespace
}  // namespace vertexcalc
