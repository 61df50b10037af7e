// SPDX-License-Identifier: MIT
#include "calc/numbers/text_to_float.h"

#include <cstdint>
#include <limits>

#include "calc/arith/powers_of_ten.h"

namespace vertexcalc {
namespace {

// value * 10 + digit, step by step as the extended format rounds it. While
// the value stays below 2^64 both steps are exact, so a plain integer
// stands in for it until then.
class DigitAccumulator {
public:
    // False once the value has overflowed the extended range.
    bool Push(int digit) {
        const auto d = static_cast<std::uint64_t>(digit);
        if (integer_ < kIntegerLimit) [[likely]] {
            integer_ = integer_ * 10 + d;
            return true;
        }
        return PushExtended(d);
    }

    Extended Value() const { return integer_ == kExtended ? value_ : FromUint64(integer_); }

private:
    // Below this, value * 10 + digit still fits in 64 bits.
    static constexpr std::uint64_t kIntegerLimit = std::numeric_limits<std::uint64_t>::max() / 10;
    // Marks a value held in value_; no integer below the limit times 10
    // plus a digit reaches it.
    static constexpr std::uint64_t kExtended = std::numeric_limits<std::uint64_t>::max();

    bool PushExtended(std::uint64_t digit) {
        if (integer_ != kExtended) {
            value_ = FromUint64(integer_);
            integer_ = kExtended;
        }
        const ExtendedResult scaled = Multiply(value_, kPowersOfTen[1]);
        if (!scaled) {
            return false;
        }
        const ExtendedResult sum = Add(scaled.value, FromUint64(digit));
        value_ = sum.value;
        return static_cast<bool>(sum);
    }

    std::uint64_t integer_ = 0;
    Extended value_;
};

// A number of more digits than make an exact integer, digit by digit. Kept
// out of line, so that the usual reading does not pay for this one's
// registers; its parts come in registers too, so that the usual reading
// need not keep them in memory.
[[gnu::noinline]] std::optional<Extended> ReadManyDigits(bool negative, std::string_view integerDigits,
                                                         std::string_view fractionDigits, int exponent) {
    DigitAccumulator mantissa;
    for (const std::string_view part : {integerDigits, fractionDigits}) {
        for (const char c : part) {
            if (!mantissa.Push(c - '0')) {
                return std::nullopt;
            }
        }
    }
    const std::int64_t power = exponent - static_cast<std::int64_t>(fractionDigits.size());
    Extended value;
    if (power > -kPowerOfTenLimit) {
        const ExtendedResult scaled = ScaleByPowerOfTen(mantissa.Value(), static_cast<int>(power));
        if (!scaled) {
            return std::nullopt;
        }
        value = scaled.value;
    }
    return negative ? value.Negated() : value;
}

}  // namespace

std::optional<Extended> TextToExtended(const ScannedNumber& number) {
    if (number.DigitCount() > ScannedNumber::kExactDigits) [[unlikely]] {
        return ReadManyDigits(number.negative, number.integerDigits, number.fractionDigits, number.exponent);
    }
    // The usual text, such as "-3" or "+2.50": its digits make an integer
    // below 2^64 exactly, just as the digit by digit reading would, so only
    // the scaling is left to do. With these few digits the power stays far
    // above the point where the scaling gives up for zero.
    Extended value = FromUint64(number.digits);
    const int power = number.exponent - static_cast<int>(number.fractionDigits.size());
    if (power != 0) {
        const ExtendedResult scaled = ScaleByPowerOfTen(value, power);
        if (!scaled) [[unlikely]] {
            return std::nullopt;
        }
        value = scaled.value;
    }
    return number.negative ? value.Negated() : value;
}

// Flattened: the scanning, the quick reading and its scaling compiled as
// one function, the parts in registers between them.
[[gnu::flatten]] std::optional<Extended> TextToExtended(std::string_view text, char32_t separator) {
    const ScannedNumber number = ScanNumber(text, separator);
    if (!number) {
        return std::nullopt;
    }
    return TextToExtended(number);
}

}  // namespace vertexcalc
