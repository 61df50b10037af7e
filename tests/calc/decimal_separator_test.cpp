// SPDX-License-Identifier: MIT
#include "calc/decimal_separator.h"

#include <gtest/gtest.h>

namespace vertexcalc {
namespace {

TEST(DecimalSeparatorTest, RefusesWhatNumbersAndBatchLinesUse) {
    for (const char32_t refused : {U'0', U'5', U'9', U'+', U'-', U'e', U'E', U' ', U'\t', U'\n', U'\r', U'\0',
                                   U'\x1b', U'\x7f', U'\u0085', U'\u00A0', U'\u2003', U'\u3000'}) {
        EXPECT_FALSE(IsUsableDecimalSeparator(refused)) << static_cast<unsigned>(refused);
    }
}

TEST(DecimalSeparatorTest, AcceptsOrdinarySeparators) {
    for (const char32_t usable : {U'.', U',', U'\'', U'/', U'\u00B7', U'\u066B', U'\u2396', U'\U0001D7D8'}) {
        EXPECT_TRUE(IsUsableDecimalSeparator(usable)) << static_cast<unsigned>(usable);
    }
}

}  // namespace
}  // namespace vertexcalc
