// SPDX-License-Identifier: MIT
#include "calc/numbers/exact_decimal.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/expect_calc_error.h"

namespace vertexcalc {
namespace {

TEST(ExactDecimalTest, ReadsDecimalsExactly) {
    const struct {
        std::string_view text;
        char32_t separator;
        std::int64_t millionths;
    } cases[] = {
        {"0.1", U'.', 100'000},
        {"-6.50", U'.', -6'500'000},
        {" +.25 ", U'.', 250'000},
        {"25e-2", U'.', 250'000},
        {"0.000025E4", U'.', 250'000},
        {"2,5", U',', 2'500'000},
        {"2\u066B5", U'\u066B', 2'500'000},
        {"1e6", U'.', 1'000'000'000'000},
        {"-1000000", U'.', -1'000'000'000'000},
        {"0.000001", U'.', 1},
        {"0.1000000000000000000000", U'.', 100'000},  // zeros past the sixth decimal cost nothing
        {"000000000000000000000012", U'.', 12'000'000},
        {"-0", U'.', 0},
        {".", U'.', 0},  // as TextToExtended reads it
        {"1e", U'.', 1'000'000},
        {"0e400", U'.', 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadDecimal(c.text, c.separator), (Decimal{c.millionths})) << c.text;
    }
}

TEST(ExactDecimalTest, RefusesWhatIsNotAnExactMillionth) {
    const struct {
        std::string_view text;
        std::string_view message;
    } cases[] = {
        {"abc", "'abc' is not a valid floating point value"},
        {"", "'' is not a valid floating point value"},
        {"1.5.", "'1.5.' is not a valid floating point value"},
        {"0.0000001", "'0.0000001' has more than 6 decimals"},
        {"1e-7", "'1e-7' has more than 6 decimals"},
        {"1000000.5", "'1000000.5' is beyond 1000000"},
        {"1e7", "'1e7' is beyond 1000000"},
        {"-1e999", "'-1e999' is beyond 1000000"},
        {"1E5000", "'1E5000' is not a valid floating point value"},  // beyond even the extended range
    };
    for (const auto& c : cases) {
        ExpectCalcError([&] { ReadDecimal(c.text, U'.'); }, "EConvertError", c.message, c.text);
    }
}

TEST(ExactDecimalTest, WritesTheShortestText) {
    const struct {
        std::int64_t millionths;
        char32_t separator;
        std::string_view text;
    } cases[] = {
        {250'000, U'.', "0.25"},  {-6'000'000, U'.', "-6"},
        {125'000, U'.', "0.125"}, {0, U'.', "0"},
        {1, U'.', "0.000001"},    {-1'000'000'000'000, U'.', "-1000000"},
        {2'500'000, U',', "2,5"}, {2'500'000, U'\u066B', "2\u066B5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecimalText({c.millionths}, c.separator), c.text);
    }
}

TEST(ExactDecimalTest, ConvertsToTheNearestExtended) {
    EXPECT_EQ(ToExtended({250'000}), FromDouble(0.25));
    EXPECT_EQ(ToExtended({-8'000'000}), FromDouble(-8));
    // A tenth to 64 bits: 0xCCCCCCCCCCCCCCCD * 2^-67, rounded up.
    EXPECT_EQ(ToExtended({100'000}), (Extended{0x3FFB, 0xCCCCCCCCCCCCCCCD}));
}

}  // namespace
}  // namespace vertexcalc
