// SPDX-License-Identifier: MIT
#include "calc/arith/square_root.h"

#include <bit>
#include <cstdint>

#include "calc/arith/wide_arithmetic.h"

namespace vertexcalc {

namespace {

bool LessOrEqual(U128 a, U128 b) {
    return a.hi != b.hi ? a.hi < b.hi : a.lo <= b.lo;
}

// The integer square root of n, for 2^126 <= n < 2^128, found bit by bit
// from the top: each bit stays set when the square does not pass n.
std::uint64_t IntegerSquareRoot(U128 n) {
    std::uint64_t root = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const std::uint64_t candidate = root | (std::uint64_t{1} << bit);
        if (LessOrEqual(MultiplyWide(candidate, candidate), n)) {
            root = candidate;
        }
    }
    return root;
}

}  // namespace

ExtendedResult SquareRoot(Extended x) {
    if (x.IsZero()) {
        return {x, 0};
    }
    if (x.IsNegative()) {
        return {{static_cast<std::uint16_t>(Extended::kSignBit | Extended::kExponentMask),
                 std::uint64_t{0xC000000000000000}},
                kInvalid};
    }
    // x = significand * 2^(exponent - 63) with the top bit of the significand
    // set. Scaled into [2^126, 2^128) with an even power of two left over,
    // its integer square root has exactly 64 bits.
    const int exponent = BinaryExponent(x);
    const std::uint64_t significand = x.Significand() << std::countl_zero(x.Significand());
    const bool oddExponent = (exponent & 1) != 0;
    const U128 radicand = oddExponent ? U128{significand, 0} : U128{significand >> 1, significand << 63};
    const int rootExponent = (oddExponent ? exponent - 1 : exponent) / 2;

    const std::uint64_t root = IntegerSquareRoot(radicand);
    // sqrt(n) >= root + 1/2 exactly when n - root^2 > root, as both sides are
    // integers. Rounding up never carries out of 64 bits: the largest radicand,
    // (2^64 - 1) * 2^64, is root * (root + 1) for root = 2^64 - 1.
    const U128 square = MultiplyWide(root, root);
    const U128 remainder{radicand.hi - square.hi - (radicand.lo < square.lo ? 1u : 0u),
                         radicand.lo - square.lo};
    const bool roundUp = remainder.hi != 0 || remainder.lo > root;
    return {{static_cast<std::uint16_t>(Extended::kBias + rootExponent), root + (roundUp ? 1u : 0u)}, 0};
}

}  // namespace vertexcalc
