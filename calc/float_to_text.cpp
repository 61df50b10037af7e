// SPDX-License-Identifier: MIT
#include "calc/float_to_text.h"

#include <cassert>
#include <charconv>
#include <cstdint>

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
    std::string digits;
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

    char buffer[kSignificantDigits + 1];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, significant).ptr;
    return {std::string(buffer, end), exponent};
}

}  // namespace

std::string FloatToText(double value, char32_t separator) {
    const Extended x = FromDouble(value);
    if (x.IsZero()) {
        return "0";
    }
    const auto [digits, exponent] = ToDecimal(x.Magnitude());
    const std::string separatorBytes = EncodeUtf8(separator);
    const auto size = static_cast<std::size_t>(exponent > 0 ? exponent : 0);

    std::string text = x.IsNegative() ? "-" : "";
    if (exponent >= kFixedMinExponent && exponent <= kFixedMaxExponent) {
        if (exponent > 0) {
            text += digits.substr(0, size);
            if (digits.size() < size) {
                text.append(size - digits.size(), '0');
            } else if (digits.size() > size) {
                text += separatorBytes + digits.substr(size);
            }
        } else {
            text += '0' + separatorBytes;
            text.append(static_cast<std::size_t>(-exponent), '0');
            text += digits;
        }
        return text;
    }

    text += digits[0];
    if (digits.size() > 1) {
        text += separatorBytes + digits.substr(1);
    }
    text += 'E';
    text += std::to_string(exponent - 1);
    return text;
}

}  // namespace vertexcalc
