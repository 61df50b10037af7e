// SPDX-License-Identifier: MIT
#include "calc/numbers/exact_decimal.h"

#include <array>

#include "calc/arith/powers_of_ten.h"
#include "calc/numbers/calc_error.h"
#include "calc/numbers/text_to_float.h"
#include "calc/numbers/utf8.h"

namespace vertexcalc {

namespace {

constexpr std::array<std::int64_t, 13> kDigitWeights{
    1,          10,          100,           1'000,          10'000,          100'000,           1'000'000,
    10'000'000, 100'000'000, 1'000'000'000, 10'000'000'000, 100'000'000'000, 1'000'000'000'000,
};

}  // namespace

Decimal ReadDecimal(std::string_view text, char32_t separator) {
    const auto quoted = [&] { return "'" + std::string(text) + "'"; };
    // What TextToExtended refuses, an overflowing value too, is not a number here either.
    const ScannedNumber number = ScanNumber(text, separator);
    if (!number || !TextToExtended(number)) {
        throw EConvertError(quoted() + " is not a valid floating point value");
    }

    // Each non-zero digit adds its weight; the first digit of the integer
    // part stands for 10^(length - 1 + exponent).
    const auto integerLength = static_cast<std::int64_t>(number.integerDigits.size());
    std::int64_t millionths = 0;
    const auto addDigits = [&](std::string_view digits, std::int64_t firstPower) {
        std::int64_t power = firstPower;
        for (const char c : digits) {
            const int digit = c - '0';
            if (digit != 0) {
                if (power > Decimal::kDecimals) {
                    throw EConvertError(quoted() + " is beyond 1000000");
                }
                if (power < -Decimal::kDecimals) {
                    throw EConvertError(quoted() + " has more than 6 decimals");
                }
                millionths += digit * kDigitWeights[static_cast<std::size_t>(power + Decimal::kDecimals)];
                if (millionths > Decimal::kReadLimit) {
                    throw EConvertError(quoted() + " is beyond 1000000");
                }
            }
            --power;
        }
    };
    addDigits(number.integerDigits, integerLength - 1 + number.exponent);
    addDigits(number.fractionDigits, number.exponent - 1);
    return {number.negative ? -millionths : millionths};
}

std::string DecimalText(Decimal value, char32_t separator) {
    const bool negative = value.millionths < 0;
    // The magnitude of the most negative int64 still fits in the unsigned type.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value.millionths)
                                             : static_cast<std::uint64_t>(value.millionths);
    const auto scale = static_cast<std::uint64_t>(Decimal::kScale);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / scale);
    std::uint64_t fraction = magnitude % scale;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction + scale).substr(1);  // six digits, leading zeros kept
        digits.erase(digits.find_last_not_of('0') + 1);
        text += Utf8Char(separator).View();
        text += digits;
    }
    return text;
}

Extended ToExtended(Decimal value) {
    const bool negative = value.millionths < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value.millionths)
                                             : static_cast<std::uint64_t>(value.millionths);
    // A quotient of two finite values, the divisor 10^6: it cannot overflow or divide by zero.
    const Extended quotient = Divide(FromUint64(magnitude), kPowersOfTen[Decimal::kDecimals]).value;
    return negative ? quotient.Negated() : quotient;
}

}  // namespace vertexcalc
