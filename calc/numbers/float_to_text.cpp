// SPDX-License-Identifier: MIT
#include "calc/numbers/float_to_text.h"

#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "calc/arith/extended.h"
#include "calc/arith/powers_of_ten.h"
#include "calc/numbers/utf8.h"

namespace vertexcalc {
namespace {

constexpr int kApproximationDigits = 18;
constexpr int kFixedMinExponent = -3;
constexpr int kFixedMaxExponent = 15;
constexpr std::uint64_t kApproximationLow = 100'000'000'000'000'000;  // 10^(18 - 1)
constexpr std::uint64_t kApproximationHigh = 10 * kApproximationLow;
constexpr std::uint64_t kSignificantHigh = 1'000'000'000'000'000;  // 10^15
constexpr std::uint64_t kDroppedScale = kApproximationHigh / kSignificantHigh;

constexpr std::uint32_t kLastEight = 100'000'000;  // 10^8

// The value rounded to 15 significant digits d1..d15, split into the first
// seven and the last eight, and the decimal exponent E with value ~
// 0.d1d2...d15 * 10^E.
struct DecimalDigits {
    std::uint32_t firstSeven;  // 10^6 <= firstSeven < 10^7
    std::uint32_t lastEight;   // below 10^8
    int exponent;
};

// The decimal exponent E of a value with binary exponent e, close enough
// that the 18-digit approximation below lies in [9.8e16, 2.1e18]: at most
// one too small or, for tiny values, a little too large.
constexpr int EstimateExponent(int binaryExponent) {
    // log10(2) * 65536 ~ 19728; the shift floors negative products too.
    return ((binaryExponent * 19728) >> 16) + 1;
}

// The estimate and its factor 10^(18 - E) for the binary exponents where
// one power from kPowersOfTen multiplies, the widest such range: 1e-14 to
// 1e18, the usual values. Looked up by the binary exponent itself, the
// factor is at hand without waiting for the estimate.
struct OneFactorScaling {
    Extended factor;
    int exponent;
};
constexpr int kOneFactorLowest = -46;
constexpr int kOneFactorHighest = 59;
// The k of the factor 10^k that brings a value with this binary exponent to 18 digits.
constexpr int PowerFor(int binaryExponent) {
    return kApproximationDigits - EstimateExponent(binaryExponent);
}
static_assert(PowerFor(kOneFactorLowest) == std::ssize(kPowersOfTen) - 1 && PowerFor(kOneFactorHighest) == 0);
static_assert(PowerFor(kOneFactorLowest - 1) >= std::ssize(kPowersOfTen) &&
              PowerFor(kOneFactorHighest + 1) < 0);
constexpr auto kOneFactorScalings = [] {
    std::array<OneFactorScaling, kOneFactorHighest - kOneFactorLowest + 1> scalings{};
    for (std::size_t i = 0; i < scalings.size(); ++i) {
        const int binaryExponent = kOneFactorLowest + static_cast<int>(i);
        scalings[i] = {kPowersOfTen[static_cast<std::size_t>(PowerFor(binaryExponent))],
                       EstimateExponent(binaryExponent)};
    }
    return scalings;
}();

DecimalDigits ToDecimalDigits(Extended magnitude) {
    const int binaryExponent = BinaryExponent(magnitude);
    // Wraps below the lowest, so one comparison checks both ends.
    const auto index = static_cast<std::size_t>(static_cast<unsigned>(binaryExponent - kOneFactorLowest));
    int exponent;
    std::uint64_t approximation;
    if (index < kOneFactorScalings.size()) [[likely]] {
        exponent = kOneFactorScalings[index].exponent;
        approximation = MultiplyToInteger(magnitude, kOneFactorScalings[index].factor);
    } else {
        exponent = EstimateExponent(binaryExponent);
        approximation = ScaleByPowerOfTenToInteger(magnitude, PowerFor(binaryExponent));
    }
    if (approximation >= kApproximationHigh) {
        approximation = DivideToInteger(FromUint64(approximation), kPowersOfTen[1]);
        ++exponent;
    } else if (approximation < kApproximationLow) {
        --exponent;
        approximation = ScaleByPowerOfTenToInteger(magnitude, kApproximationDigits - exponent);
    }

    // Half up from the 16th digit. The first seven digits come straight
    // from the rounded approximation too, so that the two divisions do not
    // wait for each other.
    const std::uint64_t halfUp = approximation + kDroppedScale / 2;
    std::uint64_t significant = halfUp / kDroppedScale;
    std::uint64_t firstSeven = halfUp / (kDroppedScale * kLastEight);
    if (significant == kSignificantHigh) {  // carried out of the first digit
        significant /= 10;
        firstSeven = significant / kLastEight;
        ++exponent;
    }
    assert(significant >= kSignificantHigh / 10 && significant < kSignificantHigh);
    return {static_cast<std::uint32_t>(firstSeven),
            static_cast<std::uint32_t>(significant - firstSeven * kLastEight), exponent};
}

// The 8 decimal digits of n < 10^8, one per byte (0 to 9), the first in
// the lowest byte: split into halves, quarters and digits in the lanes of
// one register, dividing by 10^4, 100 and 10 with multiplications that are
// exact for the lane values. Each split puts the quotient q of a lane value
// v below its remainder: q + (v - q * d) * 2^w = (v * 2^w) + q * (1 - d * 2^w),
// which waits for one multiplication rather than two.
constexpr std::uint64_t EightDigits(std::uint32_t n) {
    constexpr auto split = [](std::uint64_t wide, std::uint64_t quotients, std::uint64_t divisor, int width) {
        return (wide << width) + quotients * (1 - (divisor << width));
    };
    const std::uint64_t halves = split(n, n / 10000, 10000, 32);
    const std::uint64_t quarters = split(halves, ((halves * 10486) >> 20) & 0x0000007F0000007F, 100, 16);
    return split(quarters, ((quarters * 103) >> 10) & 0x000F000F000F000F, 10, 8);
}
static_assert(EightDigits(12345678) == 0x0807060504030201);
static_assert(EightDigits(99999999) == 0x0909090909090909 && EightDigits(0) == 0);

// The 15 significant digits as characters, one per byte in a 16-byte block
// (the last byte '0'), with the count of digits before the trailing zeros.
// The text is put together from such blocks with fixed-size stores, which
// cost less than copies of varying length.
class DigitBlock {
public:
    static constexpr std::size_t kSize = 16;

    explicit DigitBlock(const DecimalDigits& decimal) {
        const std::uint64_t first = EightDigits(decimal.firstSeven);
        const std::uint64_t second = EightDigits(decimal.lastEight);
        // The first eight digits have a leading zero: shift it out.
        const std::uint64_t low = first >> 8 | second << 56;
        const std::uint64_t high = second >> 8;
        const int lastNonZeroBit = high != 0 ? 127 - std::countl_zero(high) : 63 - std::countl_zero(low);
        count_ = lastNonZeroBit / 8 + 1;
        // Characters from the start, each half on its own: added as a pair,
        // the two would be moved through a vector register and back.
        constexpr std::uint64_t kZeros = 0x3030303030303030;
        const std::uint64_t firstCharacters = first + kZeros;
        const std::uint64_t secondCharacters = second + kZeros;
        low_ = firstCharacters >> 8 | secondCharacters << 56;
        high_ = secondCharacters >> 8 | kZeros << 56;
    }

    int Count() const { return count_; }
    char First() const { return static_cast<char>(low_); }

    // Writes kSize bytes: the digits from the `first` on, then zeros and
    // bytes to be written over.
    void Store(char* out, int first = 0) const {
        std::uint64_t low = low_;
        std::uint64_t high = high_;
        if (first >= 8) {
            low = high;
            high = 0;
            first -= 8;
        }
        if (first > 0) {
            const int shift = 8 * first;
            low = low >> shift | high << (64 - shift);
            high >>= shift;
        }
        std::memcpy(out, &low, 8);
        std::memcpy(out + 8, &high, 8);
    }

private:
    std::uint64_t low_;
    std::uint64_t high_;
    int count_;
};

// Sign, 15 digits, 14 padding zeros or "0" and 3 zeros, separator and
// "E-324" take at most 48 bytes, and a block may be stored beyond them.
constexpr std::size_t kRoom = 48 + DigitBlock::kSize;
static_assert(std::tuple_size_v<decltype(FloatText::bytes)> >= kRoom);

// Appends to a buffer of kRoom bytes.
class TextBuilder {
public:
    explicit TextBuilder(char* buffer) : start_(buffer), end_(buffer) {}

    void Append(char c) { *end_++ = c; }
    void Append(const Utf8Char& c) {
        std::memcpy(end_, c.Bytes().data(), c.Bytes().size());
        end_ += c.View().size();
    }
    // The digits from the `first` on, up to the `end`.
    void Append(const DigitBlock& digits, int first, int end) {
        digits.Store(end_, first);
        end_ += end - first;
    }
    void AppendZeros(int count) {
        std::memset(end_, '0', DigitBlock::kSize);
        end_ += count;
    }
    void Append(std::string_view part) {
        std::memcpy(end_, part.data(), part.size());
        end_ += part.size();
    }
    std::size_t Size() const { return static_cast<std::size_t>(end_ - start_); }

private:
    char* start_;
    char* end_;
};

// Writes the text into a buffer of kRoom bytes and returns its size. Both
// callers have it written where it stays: copying the bytes so soon after
// their stores of varying sizes would stall the processor.
std::size_t WriteFloat(double value, char32_t separator, char* buffer) {
    TextBuilder text(buffer);
    const Extended x = FromDouble(value);
    if (x.IsZero()) {
        text.Append('0');
        return text.Size();
    }
    const DecimalDigits decimal = ToDecimalDigits(x.Magnitude());
    const DigitBlock digits(decimal);
    const int count = digits.Count();
    const int exponent = decimal.exponent;
    const Utf8Char encodedSeparator(separator);

    if (x.IsNegative()) {
        text.Append('-');
    }
    if (exponent >= kFixedMinExponent && exponent <= kFixedMaxExponent) {
        if (exponent <= 0) {
            text.Append('0');
            text.Append(encodedSeparator);
            text.AppendZeros(-exponent);
            text.Append(digits, 0, count);
        } else if (count <= exponent) {
            // The digits past the count are zeros, as far as the block goes.
            text.Append(digits, 0, exponent);
        } else {
            text.Append(digits, 0, exponent);
            text.Append(encodedSeparator);
            text.Append(digits, exponent, count);
        }
        return text.Size();
    }

    text.Append(digits.First());
    if (count > 1) {
        text.Append(encodedSeparator);
        text.Append(digits, 1, count);
    }
    text.Append('E');
    char exponentText[8];
    const auto end = std::to_chars(exponentText, exponentText + sizeof exponentText, exponent - 1).ptr;
    text.Append(std::string_view(exponentText, static_cast<std::size_t>(end - exponentText)));
    return text.Size();
}

}  // namespace

std::string FloatToText(double value, char32_t separator) {
    // Sized from a constant, which the compiler copies with a few wide
    // moves rather than a call that fills bytes.
    static constexpr std::array<char, kRoom> kBlank{};
    std::string text(kBlank.data(), kBlank.size());
    text.resize(WriteFloat(value, separator, text.data()));
    return text;
}

FloatText FloatToChars(double value, char32_t separator) {
    FloatText text;
    text.size = WriteFloat(value, separator, text.bytes.data());
    return text;
}

}  // namespace vertexcalc
