// SPDX-License-Identifier: MIT
#include "calc/arith/extended.h"

#include <bit>
#include <cassert>
#include <limits>
#include <utility>

#include "calc/arith/wide_arithmetic.h"

namespace vertexcalc {
namespace {

static_assert(std::numeric_limits<double>::is_iec559, "doubles must be IEEE 754 binary64");

// A binary floating-point format the rounding routine can produce.
struct Format {
    int precision;         // significand bits, the integer bit included
    int bias;              // exponent bias; also the largest unbiased exponent
    int infinityExponent;  // the all-ones biased exponent
};
constexpr Format kExtendedFormat{64, Extended::kBias, Extended::kExponentMask};
constexpr Format kDoubleFormat{53, 1023, 0x7FF};

// A finite non-zero value as sign, unbiased exponent and a significand
// with its top bit set: value = significand * 2^(exponent - 63).
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

Unpacked Unpack(Extended x) {
    assert(x.IsFinite() && !x.IsZero());
    if (x.BiasedExponent() != 0) {
        return {x.IsNegative(), x.BiasedExponent() - Extended::kBias, x.Significand()};
    }
    const int shift = std::countl_zero(x.Significand());
    return {x.IsNegative(), 1 - Extended::kBias - shift, x.Significand() << shift};
}

Extended SignedZero(bool negative) {
    return {negative, 0, 0};
}

Extended SignedInfinity(bool negative) {
    return {negative, Extended::kExponentMask, Extended::kIntegerBit};
}

int CountLeadingZeros(U128 x) {
    return x.hi != 0 ? std::countl_zero(x.hi) : 64 + std::countl_zero(x.lo);
}

U128 ShiftLeft(U128 x, int shift) {
    if (shift == 0) {
        return x;
    }
    if (shift >= 64) {
        return {x.lo << (shift - 64), 0};
    }
    return {(x.hi << shift) | (x.lo >> (64 - shift)), x.lo << shift};
}

// Shifts right, folding every bit shifted out into `sticky`.
U128 ShiftRightJam(U128 x, int shift, bool& sticky) {
    if (shift == 0) {
        return x;
    }
    if (shift >= 128) {
        sticky = sticky || x.hi != 0 || x.lo != 0;
        return {};
    }
    if (shift >= 64) {
        const int s = shift - 64;
        sticky = sticky || x.lo != 0 || (s != 0 && (x.hi << (64 - s)) != 0);
        return {0, s == 0 ? x.hi : x.hi >> s};
    }
    sticky = sticky || (x.lo << (64 - shift)) != 0;
    return {x.hi >> shift, (x.hi << (64 - shift)) | (x.lo >> shift)};
}

// The one place where ties-to-even is decided: drops the low `drop` bits
// (drop >= 64) of x, plus the bits below x that `sticky` stands for, and
// rounds the rest to nearest, ties to even. Rounding up may carry into one
// more bit than was kept, past the low 64 bits when 64 were kept.
inline U128 RoundShiftedOut(U128 x, int drop, bool sticky) {
    assert(drop >= 64);
    if (drop > 128) {
        return {};  // x < 2^128 <= half of the unit kept
    }
    const std::uint64_t kept = drop == 128 ? 0 : x.hi >> (drop - 64);
    const U128 fraction = ShiftLeft(x, 128 - drop);  // half bit now at bit 127
    // Bit operations rather than branches: the direction depends on the
    // data, and a branch on it would be mispredicted half of the time.
    const std::uint64_t half = fraction.hi >> 63;
    const std::uint64_t belowHalf =
        static_cast<std::uint64_t>(((fraction.hi << 1) | fraction.lo) != 0) | sticky;
    const std::uint64_t rounded = kept + (half & (belowHalf | kept));
    return {rounded < kept ? 1u : 0u, rounded};
}

struct Rounded {
    int biasedExponent;         // 0 for subnormals and zero
    std::uint64_t significand;  // `precision` bits, integer bit explicit
    FloatFlags flags;
};

// Rounds value = significand * 2^(exponent - 127) (plus less than one unit
// of the last place when `sticky`) into `format`. The significand has its
// top bit set.
// Out of line: the common cases round by their own quicker paths.
[[gnu::noinline]] Rounded RoundPack(int exponent, U128 significand, bool sticky, Format format) {
    const int minExponent = 1 - format.bias;
    const int scaleExponent = exponent < minExponent ? minExponent : exponent;
    const int kept = format.precision - (scaleExponent - exponent);
    // With nothing kept, the drop is clamped to the 129 bits that still round to zero.
    const int drop = kept < 0 ? 129 : 128 - kept;
    // A normal result, by far the most common, drops a number of bits known
    // for the format, which the compiler can fold into the rounding.
    const U128 rounded = exponent >= minExponent
                             ? RoundShiftedOut(significand, 128 - format.precision, sticky)
                             : RoundShiftedOut(significand, drop, sticky);
    std::uint64_t result = rounded.lo;
    int resultExponent = scaleExponent;
    if (rounded.hi != 0 || result >> (format.precision - 1) > 1) {  // carried into a new bit
        result = (rounded.hi << 63) | (result >> 1);
        ++resultExponent;
    }
    const bool normal = (result >> (format.precision - 1)) != 0;
    const int biased = normal ? resultExponent + format.bias : 0;
    if (biased >= format.infinityExponent) {
        return {format.infinityExponent, std::uint64_t{1} << (format.precision - 1), kOverflow};
    }
    return {biased, result, 0};
}

ExtendedResult PackExtended(bool negative, int exponent, U128 significand, bool sticky) {
    const int biased = exponent + Extended::kBias;
    // Far enough from both ends of the range that the result is normal and
    // finite even when rounding carries into a new bit: the common case, with
    // the checks of RoundPack left out.
    if (biased > 0 && biased < Extended::kExponentMask - 1) [[likely]] {
        const U128 rounded = RoundShiftedOut(significand, 64, sticky);
        const bool carried = rounded.hi != 0;
        return {{negative, biased + (carried ? 1 : 0), carried ? Extended::kIntegerBit : rounded.lo}, 0};
    }
    const Rounded r = RoundPack(exponent, significand, sticky, kExtendedFormat);
    return {{negative, r.biasedExponent, r.significand}, r.flags};
}

// A product or quotient of magnitudes before rounding: significand *
// 2^(exponent - 127), plus less than one unit of its last place when
// `sticky`. The significand has its top bit set.
struct Exact {
    int exponent;
    U128 significand;
    bool sticky;
};

Exact ExactProduct(Unpacked x, Unpacked y) {
    U128 product = MultiplyWide(x.significand, y.significand);  // in [2^126, 2^128)
    int exponent = x.exponent + y.exponent + 1;
    if ((product.hi >> 63) == 0) {
        product = ShiftLeft(product, 1);
        --exponent;
    }
    return {exponent, product, false};
}

Exact ExactQuotient(Unpacked x, Unpacked y) {
    // 64 quotient bits with the top one set: x.significand * 2^63 / y.significand when
    // the dividend's significand is the larger, * 2^64 otherwise.
    const bool dividendLarger = x.significand >= y.significand;
    const WideQuotient q = dividendLarger ? DivideWide(x.significand >> 1, x.significand << 63, y.significand)
                                          : DivideWide(x.significand, 0, y.significand);
    // The remainder decides the rest: the half bit, and whether anything lies beyond it.
    const bool half = q.remainder >= y.significand - q.remainder;
    const bool sticky = half ? q.remainder != y.significand - q.remainder : q.remainder != 0;
    const U128 quotient{q.quotient, half ? Extended::kIntegerBit : 0};
    return {x.exponent - y.exponent - (dividendLarger ? 0 : 1), quotient, sticky};
}

// What RoundToInteger makes of the extended value PackExtended rounds
// `exact` to, for a value below 2^63: the same two roundings, on the
// significand alone. A value too small for a normal extended rounds to
// zero either way.
std::uint64_t RoundToExtendedThenInteger(Exact exact) {
    assert(exact.exponent < 63);
    // The first rounding, at most one unit of the top half, changes the
    // second only when the bits the second drops from the top half lie at
    // half or one below. Elsewhere one rounding of the top half gives the
    // same integer, sooner.
    const int drop = 63 - exact.exponent;
    if (drop < 64) {
        const std::uint64_t high = exact.significand.hi;
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        const std::uint64_t dropped = high & ((half << 1) - 1);
        if (dropped + 1 - half > 1) [[likely]] {  // wraps below half - 1
            return (high >> drop) + (dropped > half ? 1 : 0);
        }
    }
    const U128 rounded = RoundShiftedOut(exact.significand, 64, exact.sticky);
    // A carry into a new bit leaves 2^(exponent + 1).
    const bool carried = rounded.hi != 0;
    const std::uint64_t significand = carried ? Extended::kIntegerBit : rounded.lo;
    const int exponent = exact.exponent + (carried ? 1 : 0);
    return RoundShiftedOut({significand, 0}, 127 - exponent, false).lo;
}

}  // namespace

ExtendedResult Add(Extended a, Extended b) {
    if (a.IsZero()) {
        // (+0) + (-0) is +0 when rounding to nearest; equal signs keep theirs.
        return {b.IsZero() ? SignedZero(a.IsNegative() && b.IsNegative()) : b, 0};
    }
    if (b.IsZero()) {
        return {a, 0};
    }
    Unpacked big = Unpack(a);
    Unpacked small = Unpack(b);
    if (small.exponent > big.exponent ||
        (small.exponent == big.exponent && small.significand > big.significand)) {
        std::swap(big, small);
    }

    const U128 bigSignificand{big.significand, 0};
    bool sticky = false;
    const U128 smallSignificand =
        ShiftRightJam({small.significand, 0}, big.exponent - small.exponent, sticky);

    if (big.negative == small.negative) {
        U128 sum{bigSignificand.hi + smallSignificand.hi, smallSignificand.lo};
        int exponent = big.exponent;
        if (sum.hi < bigSignificand.hi) {  // carry out of bit 127
            sum = ShiftRightJam(sum, 1, sticky);
            sum.hi |= Extended::kIntegerBit;
            ++exponent;
        }
        return PackExtended(big.negative, exponent, sum, sticky);
    }

    // The bits shifted out of the smaller operand are subtracted too: borrow
    // one unit here, and `sticky` stands for the positive rest.
    const std::uint64_t borrowIn = sticky ? 1 : 0;
    const std::uint64_t lo = 0 - smallSignificand.lo - borrowIn;
    const std::uint64_t borrowOut = (smallSignificand.lo != 0 || borrowIn != 0) ? 1 : 0;
    const U128 difference{bigSignificand.hi - smallSignificand.hi - borrowOut, lo};
    if (difference.hi == 0 && difference.lo == 0) {
        return {SignedZero(false), 0};  // x - x is +0 when rounding to nearest
    }
    const int shift = CountLeadingZeros(difference);
    return PackExtended(big.negative, big.exponent - shift, ShiftLeft(difference, shift), sticky);
}

ExtendedResult Subtract(Extended a, Extended b) {
    return Add(a, b.Negated());
}

ExtendedResult Multiply(Extended a, Extended b) {
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.IsZero() || b.IsZero()) {
        return {SignedZero(negative), 0};
    }
    const Exact product = ExactProduct(Unpack(a), Unpack(b));
    return PackExtended(negative, product.exponent, product.significand, product.sticky);
}

ExtendedResult Divide(Extended a, Extended b) {
    const bool negative = a.IsNegative() != b.IsNegative();
    if (b.IsZero()) {
        if (a.IsZero()) {
            // The x87's default NaN, "real indefinite".
            return {{static_cast<std::uint16_t>(Extended::kSignBit | Extended::kExponentMask),
                     std::uint64_t{0xC000000000000000}},
                    kInvalid};
        }
        return {SignedInfinity(negative), kDivideByZero};
    }
    if (a.IsZero()) {
        return {SignedZero(negative), 0};
    }
    const Exact quotient = ExactQuotient(Unpack(a), Unpack(b));
    return PackExtended(negative, quotient.exponent, quotient.significand, quotient.sticky);
}

std::uint64_t MultiplyToInteger(Extended a, Extended b) {
    return RoundToExtendedThenInteger(ExactProduct(Unpack(a), Unpack(b)));
}

std::uint64_t DivideToInteger(Extended a, Extended b) {
    return RoundToExtendedThenInteger(ExactQuotient(Unpack(a), Unpack(b)));
}

Extended RoundToInteger(Extended x) {
    if (x.IsZero()) {
        return x;
    }
    const Unpacked u = Unpack(x);
    if (u.exponent >= 63) {
        return x;  // no fraction bits left
    }
    // At least 65 bits are dropped, so the integer fits in 64 bits.
    const std::uint64_t integer = RoundShiftedOut({u.significand, 0}, 127 - u.exponent, false).lo;
    const Extended magnitude = FromUint64(integer);
    return u.negative ? (integer == 0 ? SignedZero(true) : magnitude.Negated()) : magnitude;
}

std::partial_ordering Compare(Extended a, Extended b) {
    if (a.IsZero() && b.IsZero()) {
        return std::partial_ordering::equivalent;
    }
    if (a.IsNegative() != b.IsNegative()) {
        return a.IsNegative() ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    // Same sign: biased exponent and significand order the magnitudes,
    // subnormals included.
    const auto magnitudeOrder = a.BiasedExponent() != b.BiasedExponent()
                                    ? a.BiasedExponent() <=> b.BiasedExponent()
                                    : a.Significand() <=> b.Significand();
    return a.IsNegative() ? 0 <=> magnitudeOrder : magnitudeOrder;
}

int BinaryExponent(Extended x) {
    return Unpack(x).exponent;
}

Extended FromUint64(std::uint64_t n) {
    if (n == 0) {
        return {};
    }
    const int shift = std::countl_zero(n);
    return {static_cast<std::uint16_t>(Extended::kBias + 63 - shift), n << shift};
}

Extended FromDouble(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    assert(biased != 0x7FF);
    if (biased == 0) {
        if (fraction == 0) {
            return SignedZero(negative);
        }
        // Subnormal double: fraction * 2^-1074, normal in the extended range.
        const int shift = std::countl_zero(fraction);
        return {negative, Extended::kBias - 1074 + 63 - shift, fraction << shift};
    }
    return {negative, biased - 1023 + Extended::kBias, Extended::kIntegerBit | (fraction << 11)};
}

std::uint64_t ToUint64(Extended x) {
    if (x.IsZero()) {
        return 0;
    }
    const Unpacked u = Unpack(x);
    assert(!u.negative && u.exponent >= 0 && u.exponent < 64);
    return u.significand >> (63 - u.exponent);
}

FloatResult<double> ToDouble(Extended x) {
    const std::uint64_t sign = x.IsNegative() ? std::uint64_t{1} << 63 : 0;
    if (x.IsZero()) {
        return {std::bit_cast<double>(sign), 0};
    }
    const Unpacked u = Unpack(x);
    // A normal double below the largest binade, by far the most common: the
    // rounding cannot overflow, and a carry into a new bit leaves the
    // fraction bits zero, so only the exponent needs it.
    Rounded r;
    constexpr std::uint64_t kDroppedBits = (std::uint64_t{1} << (64 - kDoubleFormat.precision)) - 1;
    if (u.exponent >= 1 - kDoubleFormat.bias && u.exponent < kDoubleFormat.bias) [[likely]] {
        // A value the double holds exactly, as a number read from a text
        // usually is, skips the rounding steps.
        if ((u.significand & kDroppedBits) == 0) {
            r = {u.exponent + kDoubleFormat.bias, u.significand >> (64 - kDoubleFormat.precision), 0};
        } else {
            const std::uint64_t rounded =
                RoundShiftedOut({u.significand, 0}, 128 - kDoubleFormat.precision, false).lo;
            const int carried = static_cast<int>(rounded >> kDoubleFormat.precision);
            r = {u.exponent + kDoubleFormat.bias + carried, rounded, 0};
        }
    } else {
        r = RoundPack(u.exponent, {u.significand, 0}, false, kDoubleFormat);
    }
    const std::uint64_t fraction = r.significand & ((std::uint64_t{1} << 52) - 1);
    const auto biased = static_cast<std::uint64_t>(r.biasedExponent);
    return {std::bit_cast<double>(sign | (biased << 52) | fraction), r.flags};
}

}  // namespace vertexcalc
