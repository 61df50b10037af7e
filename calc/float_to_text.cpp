// SPDX-License-Identifier: MIT
#include "calc/float_to_text.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "calc/extended.h"
#include "calc/powers_of_ten.h"
#include "calc/utf8.h"

namespace vertexcalc {
namespace {

constexpr int kApproximationDigits = 18;
constexpr int kSignificantDigits = 15;
constexpr int kFixedMinExponent = -3;
constexpr int kFixedMaxExponent = 15;

Extended ScaledToInteger(Extended magnitude, int power) {
    const ExtendedResult scaled = ScaleByPowerOfTen(magnitude, power);
    assert(scaled);  // a double times at most 10^342 stays far inside the extended range
    return RoundToInteger(scaled.value);
}

// The significant digits of `magnitude`, without trailing zeros, and the
// decimal exponent E with magnitude = 0.d1d2d3... * 10^E.
struct Decimal {
    std::array<char, kSignificantDigits> digits;
    int count;
    int exponent;
};

Decimal ToDecimal(Extended magnitude) {
    // log10(2) * 65536 ~ 19728; the shift floors negative products too.
    int exponent = ((BinaryExponent(magnitude) * 19728) >> 16) + 1;
    Extended approximation = ScaledToInteger(magnitude, kApproximationDigits - exponent);
    if (Compare(approximation, kPowersOfTen[kApproximationDigits]) >= 0) {
        approximation = RoundToInteger(Divide(approximation, kPowersOfTen[1]).value);
        ++exponent;
    } else if (Compare(approximation, kPowersOfTen[kApproximationDigits - 1]) < 0) {
        --exponent;
        approximation = ScaledToInteger(magnitude, kApproximationDigits - exponent);
    }

    constexpr std::uint64_t kDroppedScale = 1000;  // 10^(18 - 15)
    const std::uint64_t eighteen = ToUint64(approximation);
    std::uint64_t significant = eighteen / kDroppedScale;
    if ((eighteen / (kDroppedScale / 10)) % 10 >= 5) {
        ++significant;
    }
    if (significant == 1'000'000'000'000'000) {  // carried out of the first digit
        significant /= 10;
        ++exponent;
    }
    while (significant % 10 == 0) {
        significant /= 10;
    }

    Decimal decimal{{}, 0, exponent};
    const auto end =
        std::to_chars(decimal.digits.data(), decimal.digits.data() + kSignificantDigits, significant).ptr;
    decimal.count = static_cast<int>(end - decimal.digits.data());
    return decimal;
}

// Appends to a buffer long enough for any double's text.
class TextBuilder {
public:
    void Append(std::string_view part) {
        part.copy(end_, part.size());
        end_ += part.size();
    }
    void Append(char c, int count = 1) {
        for (; count > 0; --count) {
            *end_++ = c;
        }
    }
    std::string Text() const { return std::string(buffer_, static_cast<std::size_t>(end_ - buffer_)); }

private:
    char buffer_[48];  // sign, 15 digits, 14 padding zeros or "0" and 3 zeros, separator, "E-324"
    char* end_ = buffer_;
};

}  // namespace

std::string FloatToText(double value, char32_t separator) {
    const Extended x = FromDouble(value);
    if (x.IsZero()) {
        return "0";
    }
    const Decimal decimal = ToDecimal(x.Magnitude());
    const std::string_view digits(decimal.digits.data(), static_cast<std::size_t>(decimal.count));
    const int exponent = decimal.exponent;
    const Utf8Char encodedSeparator(separator);

    TextBuilder text;
    if (x.IsNegative()) {
        text.Append('-');
    }
    if (exponent >= kFixedMinExponent && exponent <= kFixedMaxExponent) {
        if (exponent > 0) {
            const auto integerDigits = static_cast<std::size_t>(exponent);
            text.Append(digits.substr(0, integerDigits));
            if (digits.size() < integerDigits) {
                text.Append('0', exponent - decimal.count);
            } else if (digits.size() > integerDigits) {
                text.Append(encodedSeparator.View());
                text.Append(digits.substr(integerDigits));
            }
        } else {
            text.Append('0');
            text.Append(encodedSeparator.View());
            text.Append('0', -exponent);
            text.Append(digits);
        }
        return text.Text();
    }

    text.Append(digits[0]);
    if (digits.size() > 1) {
        text.Append(encodedSeparator.View());
        text.Append(digits.substr(1));
    }
    text.Append('E');
    char exponentText[8];
    const auto end = std::to_chars(exponentText, exponentText + sizeof exponentText, exponent - 1).ptr;
    text.Append(std::string_view(exponentText, static_cast<std::size_t>(end - exponentText)));
    return text.Text();
}

}  // namespace vertexcalc
