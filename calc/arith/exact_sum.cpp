// SPDX-License-Identifier: MIT
#include "calc/arith/exact_sum.h"

#include <bit>
#include <cassert>

#include "calc/arith/wide_arithmetic.h"

namespace vertexcalc {

namespace {

// 2 * 10^6 = 2^7 * 15625: the power of two goes into the bit position.
constexpr std::uint64_t kOddFactor = 15625;
constexpr int kFactorTwos = 7;
// Bit kFractionBits of the accumulator has weight 1. The lowest bit of a
// double times 2^7 with a scale of -8 lands at bit 1074 - 7 + 8 - 1090 >= 0 below it.
constexpr int kFractionBits = 1090;
constexpr std::int64_t kClamp = std::int64_t{1} << 62;

}  // namespace

void ExactSum::Add(double x, int binaryScale) {
    assert(binaryScale >= -8 && binaryScale <= 8);
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;  // of the significand's lowest bit, for a subnormal
    if (biased != 0) {
        significand |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    if (significand == 0) {
        return;
    }
    const bool negative = (bits >> 63) != 0;

    // The scaled significand has at most 67 bits; shifted into place it spans three limbs.
    const U128 scaled = MultiplyWide(significand, kOddFactor);
    const int position = exponent + kFactorTwos + binaryScale + kFractionBits;
    const auto first = static_cast<std::size_t>(position / 64);
    const int shift = position % 64;
    const std::array<std::uint64_t, 3> words{
        scaled.lo << shift,
        shift == 0 ? scaled.hi : (scaled.lo >> (64 - shift)) | (scaled.hi << shift),
        shift == 0 ? 0 : scaled.hi >> (64 - shift),
    };

    // Carries and borrows run on to the top limb, so the sum stays in two's complement.
    std::uint64_t carry = 0;
    for (std::size_t i = first; i < limbs_.size(); ++i) {
        const std::uint64_t word = i - first < words.size() ? words[i - first] : 0;
        if (word == 0 && carry == 0 && i - first >= words.size()) {
            break;
        }
        const std::uint64_t limb = limbs_[i];
        if (negative) {
            const std::uint64_t difference = limb - word - carry;
            carry = (limb < word || (limb == word && carry != 0)) ? 1 : 0;
            limbs_[i] = difference;
        } else {
            const std::uint64_t sum = limb + word + carry;
            carry = (sum < limb || (sum == limb && (word != 0 || carry != 0))) ? 1 : 0;
            limbs_[i] = sum;
        }
    }
}

GridPosition ExactSum::Position() const {
    const bool negative = (limbs_.back() >> 63) != 0;
    const std::uint64_t extension = negative ? ~std::uint64_t{0} : 0;

    constexpr auto kUnitLimb = static_cast<std::size_t>(kFractionBits / 64);
    constexpr int kUnitShift = kFractionBits % 64;
    bool onGrid = (limbs_[kUnitLimb] & ((std::uint64_t{1} << kUnitShift) - 1)) == 0;
    for (std::size_t i = 0; i < kUnitLimb; ++i) {
        onGrid = onGrid && limbs_[i] == 0;
    }

    // The 64 bits from the unit bit up; above them only copies of the sign may follow.
    const std::uint64_t window =
        (limbs_[kUnitLimb] >> kUnitShift) | (limbs_[kUnitLimb + 1] << (64 - kUnitShift));
    bool fits = (limbs_[kUnitLimb + 1] >> (kUnitShift - 1)) == (extension >> (kUnitShift - 1));
    for (std::size_t i = kUnitLimb + 2; i < limbs_.size(); ++i) {
        fits = fits && limbs_[i] == extension;
    }
    const auto floor = static_cast<std::int64_t>(window);
    if (!fits || floor > kClamp || floor < -kClamp) {
        return {negative ? -kClamp : kClamp, false};
    }
    return {floor, onGrid};
}

GridPosition PositionOf(double x) {
    ExactSum sum;
    sum.Add(x);
    return sum.Position();
}

}  // namespace vertexcalc
