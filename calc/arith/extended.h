// SPDX-License-Identifier: MIT
#pragma once

// The 80-bit extended floating-point format (sign, 15-bit exponent, 64-bit
// significand with an explicit integer bit), computed in software so that
// every platform produces the same bits. Every operation rounds to nearest,
// ties to even, and supports gradual underflow. Operands are finite; a
// result that overflows becomes infinity with the overflow flag raised.

#include <compare>
#include <cstdint>

namespace vertexcalc {

// IEEE exception conditions an operation can raise. Underflow and inexact
// are never trapped by this program and so are not reported.
using FloatFlags = std::uint8_t;
inline constexpr FloatFlags kOverflow = 1;
inline constexpr FloatFlags kDivideByZero = 2;
inline constexpr FloatFlags kInvalid = 4;

class Extended {
public:
    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr std::uint16_t kExponentMask = 0x7FFF;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

    constexpr Extended() = default;  // +0
    constexpr Extended(std::uint16_t signExponent, std::uint64_t significand)
        : Extended((signExponent & kSignBit) != 0, signExponent & kExponentMask, significand) {}
    constexpr Extended(bool negative, int biasedExponent, std::uint64_t significand)
        : significand_(significand),
          biasedExponent_(static_cast<std::uint16_t>(biasedExponent)),
          negative_(negative) {}

    constexpr std::uint16_t SignExponent() const {
        return static_cast<std::uint16_t>((negative_ ? kSignBit : 0) | biasedExponent_);
    }
    constexpr std::uint64_t Significand() const { return significand_; }
    constexpr int BiasedExponent() const { return biasedExponent_; }
    constexpr bool IsNegative() const { return negative_; }
    constexpr bool IsZero() const { return BiasedExponent() == 0 && significand_ == 0; }
    constexpr bool IsFinite() const { return BiasedExponent() != kExponentMask; }
    constexpr Extended Negated() const { return {!negative_, biasedExponent_, significand_}; }
    constexpr Extended Magnitude() const { return {false, biasedExponent_, significand_}; }

    // Bitwise identity: +0 and -0 differ. Use Compare for numeric order.
    friend constexpr bool operator==(Extended, Extended) = default;

private:
    // Kept apart rather than packed as in memory, so that the arithmetic
    // neither packs nor unpacks them between steps. The significand first
    // leaves the padding at the end, where FloatResult keeps its flags.
    std::uint64_t significand_ = 0;
    std::uint16_t biasedExponent_ = 0;
    bool negative_ = false;
};

// A value with the conditions its computation raised; true when none. The
// flags share the value's tail padding, so a result fits in two registers.
template <typename Value>
struct FloatResult {
    [[no_unique_address]] Value value{};
    FloatFlags flags = 0;

    explicit constexpr operator bool() const { return flags == 0; }
};
using ExtendedResult = FloatResult<Extended>;
static_assert(sizeof(ExtendedResult) == 16 || !__has_cpp_attribute(no_unique_address));

ExtendedResult Add(Extended a, Extended b);
ExtendedResult Subtract(Extended a, Extended b);
ExtendedResult Multiply(Extended a, Extended b);
// x / 0 raises kDivideByZero (infinity), 0 / 0 raises kInvalid (NaN).
ExtendedResult Divide(Extended a, Extended b);

// ToUint64(RoundToInteger(Multiply(a, b).value)) and the same for Divide, in
// one step without the intermediate packing, for positive a and b whose
// exact product or quotient is below 2^63.
//   (2.5, 3) -> 8 (7.5 ties to even), (1e17, 10) -> 1e18
std::uint64_t MultiplyToInteger(Extended a, Extended b);
std::uint64_t DivideToInteger(Extended a, Extended b);

// Rounds to an integral value, ties to even; keeps the sign of zero.
// 2.5 -> 2, 3.5 -> 4, -0.4 -> -0.
Extended RoundToInteger(Extended x);

// Numeric order of finite values; -0 equals +0.
std::partial_ordering Compare(Extended a, Extended b);

// The e with 2^e <= |x| < 2^(e+1), for finite non-zero x.
int BinaryExponent(Extended x);

// Exact conversions.
Extended FromUint64(std::uint64_t n);
Extended FromDouble(double x);  // x finite
// For a non-negative integral x below 2^64.
std::uint64_t ToUint64(Extended x);

// Rounds to the nearest double; one beyond the double range raises
// kOverflow and gives infinity, one below it becomes a subnormal or zero.
FloatResult<double> ToDouble(Extended x);

}  // namespace vertexcalc
