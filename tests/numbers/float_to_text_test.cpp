// SPDX-License-Identifier: MIT
#include "calc/numbers/float_to_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "calc/arith/extended.h"
#include "calc/arith/powers_of_ten.h"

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

// The writing rule step by step with the extended operations, each result
// packed and compared: an 18-digit approximation from the estimated decimal
// exponent, corrected once, rounded half up to 15 digits, then the notation.
std::string WrittenStepByStep(double value) {
    if (value == 0) {
        return "0";
    }
    const Extended magnitude = FromDouble(std::fabs(value));
    int exponent = ((BinaryExponent(magnitude) * 19728) >> 16) + 1;
    const auto approximate = [&] {
        return RoundToInteger(ScaleByPowerOfTen(magnitude, 18 - exponent).value);
    };
    Extended approximation = approximate();
    if (Compare(approximation, kPowersOfTen[18]) >= 0) {
        approximation = RoundToInteger(Divide(approximation, kPowersOfTen[1]).value);
        ++exponent;
    } else if (Compare(approximation, kPowersOfTen[17]) < 0) {
        --exponent;
        approximation = approximate();
    }
    std::uint64_t significant = ToUint64(approximation) / 1000;
    if (ToUint64(approximation) % 1000 >= 500) {
        ++significant;
    }
    if (significant == 1'000'000'000'000'000) {
        significant /= 10;
        ++exponent;
    }
    std::string digits = std::to_string(significant);
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string text = value < 0 ? "-" : "";
    const auto count = static_cast<int>(digits.size());
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            text += "0." + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
        } else if (count <= exponent) {
            text += digits + std::string(static_cast<std::size_t>(exponent - count), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(exponent)) + "." +
                    digits.substr(static_cast<std::size_t>(exponent));
        }
    } else {
        text += digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "") + "E" +
                std::to_string(exponent - 1);
    }
    return text;
}

TEST(FloatToText, MatchesTheRuleStepByStep) {
    std::mt19937_64 random(0x5EED0005);
    const auto check = [](double value) {
        const std::string expected = WrittenStepByStep(value);
        EXPECT_EQ(FloatToText(value, U'.'), expected) << std::hexfloat << value;
        std::string arabic = expected;  // a two-byte separator moves the digits after it
        if (const auto dot = arabic.find('.'); dot != std::string::npos) {
            arabic.replace(dot, 1, "\u066B");
        }
        EXPECT_EQ(FloatToText(value, U'\u066B'), arabic) << std::hexfloat << value;
    };
    for (int i = 0; i < 100000 && !::testing::Test::HasFailure(); ++i) {
        // Any double; one of clinical size; a short decimal and its neighbours,
        // whose 16th to 18th digits lie near the rounding boundary.
        if (const double any = std::bit_cast<double>(random()); std::isfinite(any)) {
            check(any);
        }
        check(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 80) - 80));
        const double decimal =
            static_cast<double>(static_cast<std::int64_t>(random() % 2'000'001) - 1'000'000) /
            std::pow(10.0, static_cast<double>(random() % 8));
        check(decimal);
        check(std::nextafter(decimal, INFINITY));
        check(std::nextafter(decimal, -INFINITY));
    }
}

}  // namespace
}  // namespace vertexcalc
