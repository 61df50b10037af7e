// SPDX-License-Identifier: MIT
#include "calc/float_to_text.h"

#include <gtest/gtest.h>

namespace vertexcalc {
namespace {

struct Writing {
    double value;
    const char* text;
};

TEST(FloatToText, WritesFifteenSignificantDigits) {
    const Writing cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {-0x1.7085a6926d152p+1, "-2.87907869481766"},
        {2.5, "2.5"},
        {100, "100"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},  // the 16th digit rounds half up
        {0x1.fffffffffffffp-1, "1"},     // 0.99999999999999994: the carry leaves one digit
        {0.0001, "0.0001"},              // smallest fixed exponent
        {0.000123, "0.000123"},
        {9.999e-5, "9.999E-5"},
        {1e-5, "1E-5"},
        {0x1.a36e2eb1c432cp-14, "0.0001"},  // 9.9999999999999991e-5 rounds up into fixed notation
        {1e14, "100000000000000"},
        {999999999999999, "999999999999999"},  // largest fixed exponent
        {123456789012345.6, "123456789012346"},
        {1e15, "1E15"},
        {1234567890123456, "1.23456789012346E15"},
        {1e16, "1E16"},
        {1e22, "1E22"},
        {1e23, "1E23"},
        {-1e23, "-1E23"},
        {0x1.fffffffffffffp+1023, "1.79769313486232E308"},
        {0x1p-1074, "4.94065645841247E-324"},  // smallest subnormal
        {-0x1p-1022, "-2.2250738585072E-308"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToText(c.value, U'.'), c.text) << c.value;
    }
}

TEST(FloatToText, WritesTheGivenSeparator) {
    EXPECT_EQ(FloatToText(2.5, U','), "2,5");
    EXPECT_EQ(FloatToText(9.999e-5, U','), "9,999E-5");
    EXPECT_EQ(FloatToText(0.0001, U'\u066B'), "0\u066B0001");
    EXPECT_EQ(FloatToText(100, U','), "100");
}

}  // namespace
}  // namespace vertexcalc
