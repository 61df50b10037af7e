// SPDX-License-Identifier: MIT
#include "calc/numbers/text_to_float.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace vertexcalc {
namespace {

struct Reading {
    std::string text;
    std::uint16_t signExponent;
    std::uint64_t significand;
};

// Expected values as extended bits: sign and biased exponent, then significand.
TEST(TextToExtended, ReadsTheAcceptedForm) {
    const Reading cases[] = {
        {"3", 0x4000, 0xC000000000000000},
        {"+3", 0x4000, 0xC000000000000000},
        {"-3", 0xC000, 0xC000000000000000},
        {"   3   ", 0x4000, 0xC000000000000000},
        {"3.", 0x4000, 0xC000000000000000},
        {".5", 0x3FFE, 0x8000000000000000},
        {"-.5e1", 0xC001, 0xA000000000000000},
        {"1e", 0x3FFF, 0x8000000000000000},
        {"1e-", 0x3FFF, 0x8000000000000000},
        {"1E+2", 0x4005, 0xC800000000000000},
        {".", 0x0000, 0},
        {"-.", 0x8000, 0},  // negative zero
        {"-0", 0x8000, 0},
        {"0e4999", 0x0000, 0},
        {"1e0499", 0x4678, 0xC7C265EA160544AC},  // a leading exponent zero is read like any digit
        {"0.1", 0x3FFB, 0xCCCCCCCCCCCCCCCD},
        {"0.001", 0x3FF5, 0x83126E978D4FDF3B},  // 1 / 10^3, rounded once
        // 19 digits are read as one exact integer; the 20th no longer fits.
        {"9999999999999999999", 0x403E, 0x8AC7230489E7FFFF},
        {"-9.999999999999999999", 0xC002, 0x9FFFFFFFFFFFFFFF},
        {"28.328611898016997165", 0x4003, 0xE2A0FF465879D5EE},
        // 2^64 + 1: the 20th digit is added in the extended format and ties to even.
        {"18446744073709551617", 0x403F, 0x8000000000000000},
        {"18446744073709551619", 0x403F, 0x8000000000000002},
        // 1e33 is 10 * 1e32 with 1e32 rounded: one unit above the nearest value.
        {"1e33", 0x406C, 0xC5371912364CE306},
        {"1e-4940", 0x0000, 0x0000000663278E62},  // gradual underflow into a subnormal
        {"1e-4960", 0x0000, 0},
        {"0." + std::string(6000, '0') + "1", 0x0000, 0},  // scale of 10^-6001: zero
        {"1e4932", 0x7FFE, 0xD72CB2A95C7EF6CD},
    };
    for (const auto& c : cases) {
        const auto value = TextToExtended(c.text, U'.');
        ASSERT_TRUE(value.has_value()) << c.text.substr(0, 40);
        EXPECT_EQ(value->SignExponent(), c.signExponent) << c.text.substr(0, 40);
        EXPECT_EQ(value->Significand(), c.significand) << c.text.substr(0, 40);
    }
}

TEST(TextToExtended, RejectsEveryOtherForm) {
    const std::string cases[] = {
        "",
        " ",
        "+",
        "-",
        "+-3",
        "e5",
        "\t3",
        "3\t",
        "3\n",
        "1,5",
        "1 000",
        "1.2.3",
        "3mm",
        "0x10",
        "1e5000",  // exponent digits stop at 500; the last 0 is left over
        "1e-5000",
        "1e4933",  // beyond the extended range
        "1e4999",
        "1" + std::string(4933, '0'),  // the digits alone overflow
        std::string(4934, '1'),        // MantissaOverflowStopsBeforeAddingTheNextDigit
        "1." + std::string(5000, '0'),
        std::string("3\0", 2),
        "\xEF\xBC\x93",  // FULLWIDTH DIGIT THREE
        "3\xC2\xA0",     // no-break space
    };
    for (const auto& text : cases) {
        EXPECT_FALSE(TextToExtended(text, U'.').has_value()) << text.substr(0, 40);
    }
}

TEST(TextToExtended, UsesTheGivenSeparatorOnly) {
    struct Case {
        char32_t separator;
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {U',', "2,5", true},           {U',', "2.5", false},        {U',', ",", true},
        {U'\u066B', "2\u066B5", true}, {U'\u066B', "2\xD9", false},  // a cut separator
        {U'\u066B', "2.5", false},     {U'e', "1e5", true},  // read as 1.5: the separator comes before the
                                                             // exponent
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToExtended(c.text, c.separator).has_value(), c.valid) << c.text;
    }
    EXPECT_EQ(TextToExtended("1e5", U'e'), TextToExtended("1.5", U'.'));
}

// Texts of up to 19 digits such as "-3" or "+2.50" are read as one integer;
// 20 leading zeros send the same number digit by digit, with spaces around
// it. Both must agree bit for bit, up to and past the 19 digits.
TEST(TextToExtended, PlainTextsReadAsWithZerosAndSpacesAround) {
    std::mt19937_64 random(20261216);
    const auto below = [&](std::uint64_t bound) { return random() % bound; };
    for (int i = 0; i < 200000; ++i) {
        const auto digitCount = below(23);
        const std::string sign = below(3) == 0 ? "" : (below(2) == 0 ? "-" : "+");
        std::string digits;
        const auto separatorAt = below(digitCount + 2);  // past the end: none
        for (std::uint64_t d = 0; d <= digitCount; ++d) {
            if (d == separatorAt) {
                digits += '.';
            }
            if (d < digitCount) {
                digits += static_cast<char>('0' + (below(4) == 0 ? 9 : below(10)));
            }
        }
        const std::string text = sign + digits;
        const auto plain = TextToExtended(text, U'.');
        // Without a digit the zeros would make a number of what is none.
        const std::string zeros(digitCount == 0 ? 0 : 20, '0');
        const auto spaced = TextToExtended(" " + sign + zeros + digits + " ", U'.');
        ASSERT_EQ(plain.has_value(), spaced.has_value()) << text;
        if (plain) {
            ASSERT_EQ(*plain, *spaced) << text;
        }
    }
}

}  // namespace
}  // namespace vertexcalc
