// SPDX-License-Identifier: MIT
#include "calc/numbers/text_to_float.h"

#include <cstdint>
#include <limits>

#include "calc/arith/powers_of_ten.h"
#include "calc/numbers/utf8.h"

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

// The usual text, such as "-3" or "+2.50": an optional sign, then at most
// 19 digits with an ASCII separator somewhere among them, and nothing else.
// Such digits make an integer below 2^64 exactly, just as the digit by digit
// reading below would, so only the scaling is left to do. nullopt for any
// other text, which the general reading takes.
std::optional<Extended> ReadPlainDecimal(std::string_view text, char32_t separator) {
    constexpr int kMostDigits = 19;                        // below 10^19 < 2^64, whatever they are
    constexpr std::size_t kLongest = 1 + kMostDigits + 1;  // sign, digits, separator
    if (text.size() > kLongest || separator >= 0x80) {
        return std::nullopt;
    }
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '+' || *p == '-')) {
        ++p;
    }
    const char* const digitsStart = p;
    const char* separatorAt = nullptr;
    std::uint64_t integer = 0;
    for (; p != end; ++p) {
        if (IsDigit(*p)) {
            integer = integer * 10 + static_cast<std::uint64_t>(*p - '0');
        } else if (static_cast<unsigned char>(*p) == separator && separatorAt == nullptr) {
            separatorAt = p;
        } else {
            return std::nullopt;
        }
    }
    const auto digits = (end - digitsStart) - (separatorAt != nullptr ? 1 : 0);
    if (digits == 0 || digits > kMostDigits) {
        return std::nullopt;
    }
    const auto fractionDigits = separatorAt != nullptr ? static_cast<int>(end - separatorAt - 1) : 0;
    Extended value = FromUint64(integer);
    if (fractionDigits != 0) {
        value = ScaleByPowerOfTen(value, -fractionDigits).value;
    }
    return negative ? value.Negated() : value;
}

// Any text, by the full rules. Kept out of line, so that the plain reading
// does not pay for this one's registers.
[[gnu::noinline]] std::optional<Extended> ReadAnyForm(std::string_view text, char32_t separator) {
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

}  // namespace

std::optional<Extended> TextToExtended(std::string_view text, char32_t separator) {
    // One object for both readings, built where the caller receives it: a
    // copy between them would cost more than the quick reading saves.
    std::optional<Extended> value = ReadPlainDecimal(text, separator);
    if (!value) {
        value = ReadAnyForm(text, separator);
    }
    return value;
}

}  // namespace vertexcalc
