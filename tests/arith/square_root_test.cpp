// SPDX-License-Identifier: MIT
#include "calc/arith/square_root.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "calc/arith/wide_arithmetic.h"
#include "tests/arith/extended_printer.h"

namespace vertexcalc {
namespace {

TEST(SquareRootTest, RoundsToNearest) {
    // Expected bits from the exact integer model in tests/optics/clinic_model.py
    // (math.isqrt of the value scaled to 130 bits, then rounded to 64).
    const struct {
        Extended x;
        Extended root;
    } cases[] = {
        {FromUint64(4), FromUint64(2)},
        {FromUint64(9), FromUint64(3)},
        {FromDouble(0.25), FromDouble(0.5)},
        {FromUint64(2), {0x3FFF, 0xB504F333F9DE6484}},
        {FromUint64(3), {0x3FFF, 0xDDB3D742C265539E}},
        {FromDouble(0.1), {0x3FFD, 0xA1E89B124248781E}},
        {FromDouble(1e300), {0x41F1, 0x9C69A97284B57A00}},
        {{0x3FFF - 16000, Extended::kIntegerBit}, {0x3FFF - 8000, Extended::kIntegerBit}},
        {{0x0000, 1}, {0x3FFF - 8223, 0xB504F333F9DE6484}},  // the smallest subnormal, 2^-16445
        {{0x3FFF, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0xB504F333F9DE6484}},
        // Just below 4: the root rounds down to the largest significand, never up into the next binade.
        {{0x4000, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0xFFFFFFFFFFFFFFFF}},
        {{0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0x5FFE, 0xFFFFFFFFFFFFFFFF}},  // the largest finite value
    };
    for (const auto& c : cases) {
        const ExtendedResult result = SquareRoot(c.x);
        EXPECT_EQ(result.value, c.root) << testing::PrintToString(c.x);
        EXPECT_EQ(result.flags, 0) << testing::PrintToString(c.x);
    }
}

TEST(SquareRootTest, KeepsZeroAndRefusesNegatives) {
    EXPECT_EQ(SquareRoot(Extended{}).value, Extended{});
    EXPECT_EQ(SquareRoot(Extended{}.Negated()).value, Extended{}.Negated());
    const ExtendedResult negative = SquareRoot(FromDouble(-4));
    EXPECT_EQ(negative.flags, kInvalid);
    EXPECT_FALSE(negative.value.IsFinite());
}

// A root s * 2^(e - 63) of x = m * 2^(f - 63) is correctly rounded when
// (s - 1/2)^2 < m * 2^(f - 2e + 63) < (s + 1/2)^2, that is, in integers,
// s^2 - s < N <= s^2 + s for N = m * 2^(f - 2e + 63), which has 127 or 128 bits.
TEST(SquareRootTest, MatchesTheIntegerModelOnRandomValues) {
    std::mt19937_64 engine(20240611);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t significand = engine() | Extended::kIntegerBit;
        const auto exponent = static_cast<std::uint16_t>(1 + engine() % 0x7FFE);
        const Extended x{exponent, significand};
        const Extended root = SquareRoot(x).value;
        const int shift = BinaryExponent(x) - 2 * BinaryExponent(root) + 63;
        ASSERT_TRUE(shift == 63 || shift == 64) << testing::PrintToString(x);
        const U128 n = shift == 64 ? U128{significand, 0} : U128{significand >> 1, significand << 63};
        const std::uint64_t s = root.Significand();
        const U128 square = MultiplyWide(s, s);
        const auto less = [](U128 a, U128 b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; };
        const auto plus = [](U128 a, std::uint64_t b) {
            return U128{a.hi + (a.lo + b < a.lo ? 1u : 0u), a.lo + b};
        };
        ASSERT_TRUE(less(square, plus(n, s))) << testing::PrintToString(x);   // s^2 - s < N
        ASSERT_FALSE(less(plus(square, s), n)) << testing::PrintToString(x);  // N <= s^2 + s
    }
}

}  // namespace
}  // namespace vertexcalc
