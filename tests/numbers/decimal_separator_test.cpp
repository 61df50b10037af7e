// SPDX-License-Identifier: MIT
#include "calc/numbers/decimal_separator.h"

#include <gtest/gtest.h>

namespace vertexcalc {
namespace {

TEST(DecimalSeparatorTest, RefusesWhatNumbersAndBatchLinesUse) {
    for (const char32_t refused :
         {U'0',  U'5',  U'9',    U'+',    U'-',      U'e',      U'E',      U' ',      U'\t',     U'\n',
          U'\r', U'\0', U'\x1b', U'\x7f', U'\u0085', U'\u00A0', U'\u2003', U'\u3000', U'\u2028', U'\u2029'}) {
        EXPECT_FALSE(IsUsableDecimalSeparator(refused)) << std::hex << static_cast<unsigned>(refused);
    }
}

// The rule refused only what numbers and batch lines use, so an invisible
// separator, a digit of another script or the axis sign "x" made "1x5" look
// like other numbers or lenses.
TEST(DecimalSeparatorTest, AcceptedInvisibleCharactersDigitsAndWhatOutputsWrite) {
    const struct {
        char32_t character;
        const char* why;
    } cases[] = {
        {U'\u200B', "zero width space, Cf"},
        {U'\u2060', "word joiner, Cf"},
        {U'\uFEFF', "byte order mark, Cf"},
        {U'\u200F', "right-to-left mark, Cf"},
        {U'\u202E', "right-to-left override, Cf"},
        {U'\u00AD', "soft hyphen, Cf"},
        {U'\U000E0001', "language tag, Cf"},
        {U'\u0300', "combining grave accent, first of a range of Mn"},
        {U'\u0301', "combining acute accent, Mn"},
        {U'\u036F', "combining latin small x, last of a range of Mn"},
        {U'\u20DD', "combining enclosing circle, Me"},
        {U'\u0903', "Devanagari visarga, Mc"},
        {U'\u0663', "Arabic-Indic three, Nd"},
        {U'\U0001D7D8', "mathematical double-struck zero, Nd"},
        {U'\uFF10', "fullwidth zero, Nd"},
        {U'\u1680', "Ogham space mark, Zs"},
        {U'\u202F', "narrow no-break space, Zs"},
        {U'\u2212', "minus sign, written for a negative lens"},
        {U'\u00D7', "multiplication sign, written before an axis"},
        {U'x', "written before an axis"},
        {U'X', "the axis sign in capitals"},
        {U'D', "dioptres, written after a power"},
        {U'S', "the S of DS"},
        {U'm', "millimetres, written after a radius"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(IsUsableDecimalSeparator(c.character)) << c.why;
    }
}

// The rule let through the notation's own delimiters, so that a fit written
// with --separator / read "-4/50 -1/75 x 180", a sphere over a cylinder.
TEST(DecimalSeparatorTest, AcceptedTheDelimitersOfTheFittersNotation) {
    for (const char32_t refused : {U'/', U'@', U'*', U'\u00B0'}) {
        EXPECT_FALSE(IsUsableDecimalSeparator(refused)) << std::hex << static_cast<unsigned>(refused);
    }
}

// U+02FF and U+0370 stand just outside the range of Mn from U+0300 to U+036F.
TEST(DecimalSeparatorTest, AcceptsOrdinarySeparators) {
    for (const char32_t usable : {U'.', U',', U'\'', U'\u00B7', U'\u066B', U'\u2396', U'\u02FF', U'\u0370'}) {
        EXPECT_TRUE(IsUsableDecimalSeparator(usable)) << std::hex << static_cast<unsigned>(usable);
    }
}

}  // namespace
}  // namespace vertexcalc
