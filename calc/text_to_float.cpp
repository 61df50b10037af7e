// SPDX-License-Identifier: MIT
#include "calc/text_to_float.h"

#include <cstdint>
#include <limits>

#include "calc/powers_of_ten.h"
#include "calc/utf8.h"

namespace vertexcalc {
namespace {

constexpr int kExponentReadLimit = 500;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// value * 10 + digit, step by step as the extended format rounds it. While
// the value stays below 2^64 both steps are exact, so a plain integer
// stands in for it until then.
class DigitAccumulator {
public:
    // False once the value has overflowed the extended range.
    bool Push(int digit) {
        const auto d = static_cast<std::uint64_t>(digit);
        if (!extended_) {
            if (integer_ < kIntegerLimit) {
                integer_ = integer_ * 10 + d;
                return true;
            }
            value_ = FromUint64(integer_);
            extended_ = true;
        }
        const ExtendedResult scaled = Multiply(value_, kPowersOfTen[1]);
        if (!scaled) {
            return false;
        }
        const ExtendedResult sum = Add(scaled.value, FromUint64(d));
        value_ = sum.value;
        return static_cast<bool>(sum);
    }

    Extended Value() const { return extended_ ? value_ : FromUint64(integer_); }

private:
    // Below this, value * 10 + digit still fits in 64 bits.
    static constexpr std::uint64_t kIntegerLimit = std::numeric_limits<std::uint64_t>::max() / 10;

    std::uint64_t integer_ = 0;
    Extended value_;
    bool extended_ = false;
};

}  // namespace

std::optional<Extended> TextToExtended(std::string_view text, char32_t separator) {
    const Utf8Char encodedSeparator(separator);
    const std::string_view separatorBytes = encodedSeparator.View();
    std::size_t i = 0;
    const auto skipSpaces = [&] {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
    };

    skipSpaces();
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    DigitAccumulator mantissa;
    const std::size_t mantissaStart = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        if (!mantissa.Push(text[i] - '0')) {
            return std::nullopt;
        }
    }
    std::int64_t fractionDigits = 0;
    // A byte loop: the library's memcmp costs more than these few bytes.
    const auto separatorAt = [&] {
        if (text.size() - i < separatorBytes.size()) {
            return false;
        }
        for (std::size_t k = 0; k < separatorBytes.size(); ++k) {
            if (text[i + k] != separatorBytes[k]) {
                return false;
            }
        }
        return true;
    };
    if (separatorAt()) {
        i += separatorBytes.size();
        for (; i < text.size() && IsDigit(text[i]); ++i, ++fractionDigits) {
            if (!mantissa.Push(text[i] - '0')) {
                return std::nullopt;
            }
        }
    }
    if (i == mantissaStart) {
        return std::nullopt;
    }

    int exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        for (; i < text.size() && IsDigit(text[i]) && exponent < kExponentReadLimit; ++i) {
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }

    skipSpaces();
    if (i != text.size()) {
        return std::nullopt;
    }

    const std::int64_t power = exponent - fractionDigits;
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

}  // namespace vertexcalc
