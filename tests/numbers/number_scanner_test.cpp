// SPDX-License-Identifier: MIT
#include "calc/numbers/number_scanner.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vertexcalc {
namespace {

constexpr std::size_t kWhole = ScannedNumber::kWhole;

struct Parts {
    bool negative;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    int exponent;
};

TEST(ScanNumber, SplitsANumberIntoItsParts) {
    const struct {
        std::string text;
        char32_t separator;
        Parts parts;
    } cases[] = {
        {"3", U'.', {false, "3", "", 0}},
        {"-12.50", U'.', {true, "12", "50", 0}},
        {"  +0.25e-3  ", U'.', {false, "0", "25", -3}},
        {"3.", U'.', {false, "3", "", 0}},
        {".5", U'.', {false, "", "5", 0}},
        {".", U'.', {false, "", "", 0}},
        {"-.", U'.', {true, "", "", 0}},
        {"1e", U'.', {false, "1", "", 0}},
        {"1E+", U'.', {false, "1", "", 0}},
        {"1e-0", U'.', {false, "1", "", 0}},
        {"007.0700", U'.', {false, "007", "0700", 0}},  // zeros kept: they count as digits
        // Exponent digits are taken while the exponent so far is below 500.
        {"1e0499", U'.', {false, "1", "", 499}},
        {"1e4999", U'.', {false, "1", "", 4999}},
        {"1E-4999", U'.', {false, "1", "", -4999}},
        {"1e00000000000000000000007", U'.', {false, "1", "", 7}},
        // Any separator, of one to four UTF-8 bytes.
        {"2,5", U',', {false, "2", "5", 0}},
        {"2\u066B5e1", U'\u066B', {false, "2", "5", 1}},
        {"-2\U0001D7D85", U'\U0001D7D8', {true, "2", "5", 0}},
        // Separators the programs refuse still read one way only: spaces
        // before the sign are spaces, the separator is looked for where the
        // integer digits end and before the exponent, and digits are digits.
        {" 5", U' ', {false, "5", "", 0}},
        {"- 5 ", U' ', {true, "", "5", 0}},
        {"2 5", U' ', {false, "2", "5", 0}},
        {"1e5", U'e', {false, "1", "5", 0}},
        {"1e5e3", U'e', {false, "1", "5", 3}},
        {"e", U'e', {false, "", "", 0}},
        {"273", U'7', {false, "273", "", 0}},
    };
    for (const auto& c : cases) {
        const ScannedNumber number = ScanNumber(c.text, c.separator);
        ASSERT_TRUE(number) << c.text << " fails at " << number.failsAt;
        EXPECT_EQ(number.negative, c.parts.negative) << c.text;
        EXPECT_EQ(number.integerDigits, c.parts.integerDigits) << c.text;
        EXPECT_EQ(number.fractionDigits, c.parts.fractionDigits) << c.text;
        EXPECT_EQ(number.exponent, c.parts.exponent) << c.text;
    }
}

// Where the form breaks: the first byte that does not fit, or the end when
// a digit or the separator is still wanted.
TEST(ScanNumber, SaysWhereATextStopsBeingANumber) {
    const struct {
        std::string text;
        char32_t separator;
        std::size_t failsAt;
    } cases[] = {
        {"", U'.', 0},
        {" ", U'.', 1},
        {"   ", U'.', 3},
        {"+", U'.', 1},
        {"-", U'.', 1},
        {"+-3", U'.', 1},
        {"e5", U'.', 0},
        {"-e5", U'.', 1},
        {"\t3", U'.', 0},
        {"3\t", U'.', 1},
        {"3 \n", U'.', 2},
        {"1,5", U'.', 1},
        {"1 000", U'.', 2},
        {"1.2.3", U'.', 3},
        {"3mm", U'.', 1},
        {"0x10", U'.', 1},
        {"1e5000", U'.', 5},  // the exponent's digits stop at 500
        {"1e-5000", U'.', 6},
        {"1ee5", U'.', 2},
        {"1e+-5", U'.', 3},
        {std::string("3\0", 2), U'.', 1},
        {"\xEF\xBC\x93", U'.', 0},  // FULLWIDTH DIGIT THREE
        {"3\xC2\xA0", U'.', 1},     // no-break space
        {"2.5", U',', 1},
        {"2\xD9", U'\u066B', 1},  // the separator cut short
        {"2\xD9\xAC"
         "5",
         U'\u066B', 1},         // a different character with the same first byte
        {"  5", U' ', kWhole},  // leading spaces are spaces, never the separator;
        {" 5  5", U' ', 4},     // the one after the digits is, and the next a trailing space
        {"1e5e3e", U'e', 5},
        {"7.5", U'7', 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScanNumber(c.text, c.separator).failsAt, c.failsAt) << c.text;
    }
}

// The integer of all digits is what the quick reading takes as exact.
TEST(ScanNumber, MakesOneIntegerOfAllDigits) {
    const struct {
        std::string_view text;
        std::size_t digitCount;
        std::uint64_t digits;
    } cases[] = {
        {"0", 1, 0},
        {".", 0, 0},
        {"-12.50e3", 4, 1250},
        {"0.000001", 7, 1},
        {"9999999999999999999", 19, 9'999'999'999'999'999'999u},  // the most digits that are exact
        {"1844674407370955161.5", 20, 18'446'744'073'709'551'615u},
        {"18446744073709551616", 20, 0},  // 2^64 wraps: past kExactDigits the integer means nothing
    };
    for (const auto& c : cases) {
        const ScannedNumber number = ScanNumber(c.text, U'.');
        ASSERT_TRUE(number) << c.text;
        EXPECT_EQ(number.DigitCount(), c.digitCount) << c.text;
        EXPECT_EQ(number.digits, c.digits) << c.text;
    }
}

// A long text is read to its end, in one pass: digits far past any
// limit of the value are still digits of the form.
TEST(ScanNumber, ReadsLongTextsToTheirEnd) {
    const std::string digits(100000, '7');
    const std::string text = " -" + digits + ".5e-1 ";
    const ScannedNumber number = ScanNumber(text, U'.');
    ASSERT_TRUE(number);
    EXPECT_EQ(number.integerDigits, digits);
    EXPECT_EQ(number.fractionDigits, "5");
    EXPECT_EQ(number.exponent, -1);
    EXPECT_EQ(ScanNumber(digits + "x", U'.').failsAt, digits.size());
    EXPECT_EQ(ScanNumber(std::string(100000, ' '), U'.').failsAt, 100000u);
}

}  // namespace
}  // namespace vertexcalc
