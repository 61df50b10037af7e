// SPDX-License-Identifier: MIT
#include "calc/arith/extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "tests/arith/extended_printer.h"

namespace vertexcalc {
namespace {

using BinaryOperation = ExtendedResult (*)(Extended, Extended);

constexpr Extended kOne{0x3FFF, 0x8000000000000000};
constexpr Extended kMinusOne{0xBFFF, 0x8000000000000000};
constexpr Extended kOneAndAHalf{0x3FFF, 0xC000000000000000};
constexpr Extended kHalf{0x3FFE, 0x8000000000000000};
constexpr Extended kThreeQuarters{0x3FFE, 0xC000000000000000};
constexpr Extended kTwo{0x4000, 0x8000000000000000};
constexpr Extended kThree{0x4000, 0xC000000000000000};
constexpr Extended kZero{0x0000, 0};
constexpr Extended kMinusZero{0x8000, 0};
constexpr Extended kMinNormal{0x0001, 0x8000000000000000};     // 2^-16382
constexpr Extended kMinSubnormal{0x0000, 0x0000000000000001};  // 2^-16445
constexpr Extended kMaxSubnormal{0x0000, 0x7FFFFFFFFFFFFFFF};
constexpr Extended kMax{0x7FFE, 0xFFFFFFFFFFFFFFFF};
constexpr Extended kInfinity{0x7FFF, 0x8000000000000000};
constexpr Extended kMinusInfinity{0xFFFF, 0x8000000000000000};
constexpr Extended kDefaultNaN{0xFFFF, 0xC000000000000000};

struct BinaryCase {
    const char* what;
    BinaryOperation operation;
    Extended a;
    Extended b;
    Extended expected;
    FloatFlags flags;
};

// Cases whose point a random comparison would not make visible.
TEST(ExtendedArithmetic, HandCheckedCases) {
    // clang-format off
    const BinaryCase cases[] = {
        // Ties to even: 1 + 2^-64 lies halfway between 1 and 1 + 2^-63.
        {"1 + 2^-64", Add, kOne, {0x3FBF, 0x8000000000000000}, kOne, 0},
        {"(1 + 2^-63) + 2^-64", Add, {0x3FFF, 0x8000000000000001}, {0x3FBF, 0x8000000000000000},
         {0x3FFF, 0x8000000000000002}, 0},
        {"1 + (2^-64 + 2^-127), above the tie", Add, kOne, {0x3FBF, 0x8000000000000001},
         {0x3FFF, 0x8000000000000001}, 0},
        {"1 - 2^-65, a tie below 1", Subtract, kOne, {0x3FBE, 0x8000000000000000}, kOne, 0},
        {"1 - (2^-65 + 2^-128), below the tie", Subtract, kOne, {0x3FBE, 0x8000000000000001},
         {0x3FFE, 0xFFFFFFFFFFFFFFFF}, 0},
        {"1.5 * (1 + 2^-63), odd: up", Multiply, kOneAndAHalf, {0x3FFF, 0x8000000000000001},
         {0x3FFF, 0xC000000000000002}, 0},
        {"1.5 * (1 + 3 * 2^-63), even: down", Multiply, kOneAndAHalf, {0x3FFF, 0x8000000000000003},
         {0x3FFF, 0xC000000000000004}, 0},
        {"1 / 3", Divide, kOne, kThree, {0x3FFD, 0xAAAAAAAAAAAAAAAB}, 0},

        // 1 - x with x just below 1 is exact.
        {"1 - (1 - 2^-64)", Subtract, kOne, {0x3FFE, 0xFFFFFFFFFFFFFFFF}, {0x3FBF, 0x8000000000000000}, 0},
        {"1 - (1 - 2^-63)", Subtract, kOne, {0x3FFE, 0xFFFFFFFFFFFFFFFE}, {0x3FC0, 0x8000000000000000}, 0},

        // Gradual underflow into the subnormals and to zero.
        {"2^-16382 / 2", Multiply, kMinNormal, kHalf, {0x0000, 0x4000000000000000}, 0},
        {"2^-16382 - 2^-16445", Subtract, kMinNormal, kMinSubnormal, kMaxSubnormal, 0},
        {"subnormal + subnormal = normal", Add, {0x0000, 0x4000000000000000},
         {0x0000, 0x4000000000000000}, kMinNormal, 0},
        {"largest subnormal rounds up to normal", Multiply, kMaxSubnormal, {0x3FFF, 0x8000000000000001},
         kMinNormal, 0},
        {"smallest subnormal * 3/4", Multiply, kMinSubnormal, kThreeQuarters, kMinSubnormal, 0},
        {"3 units / 2, tie to 2 units", Multiply, {0x0000, 3}, kHalf, {0x0000, 2}, 0},
        {"smallest subnormal / 2, tie to 0", Multiply, kMinSubnormal, kHalf, kZero, 0},
        {"underflow keeps the sign", Multiply, kMinSubnormal.Negated(), kHalf, kMinusZero, 0},
        {"2^-16382 / 2^63", Divide, kMinNormal, {0x403E, 0x8000000000000000}, kMinSubnormal, 0},
        {"2^-16382 / 2^64, tie to 0", Divide, kMinNormal, {0x403F, 0x8000000000000000}, kZero, 0},

        // Signed zeros when rounding to nearest.
        {"x - x", Subtract, kThree, kThree, kZero, 0},
        {"-x - -x", Subtract, kMinusOne, kMinusOne, kZero, 0},
        {"x + -x", Add, kOne, kMinusOne, kZero, 0},
        {"-0 + -0", Add, kMinusZero, kMinusZero, kMinusZero, 0},
        {"+0 + -0", Add, kZero, kMinusZero, kZero, 0},
        {"-0 + +0", Add, kMinusZero, kZero, kZero, 0},
        {"-0 - +0", Subtract, kMinusZero, kZero, kMinusZero, 0},
        {"-1 * 0", Multiply, kMinusOne, kZero, kMinusZero, 0},
        {"0 / -3", Divide, kZero, kThree.Negated(), kMinusZero, 0},

        // Overflow to infinity, and division by zero.
        {"max + half an ulp, odd: up", Add, kMax, {0x7FBE, 0x8000000000000000}, kInfinity, kOverflow},
        {"max + a quarter ulp", Add, kMax, {0x7FBD, 0x8000000000000000}, kMax, 0},
        {"max * 2", Multiply, kMax, kTwo, kInfinity, kOverflow},
        {"-max * 2", Multiply, kMax.Negated(), kTwo, kMinusInfinity, kOverflow},
        {"1 / smallest subnormal", Divide, kOne, kMinSubnormal, kInfinity, kOverflow},
        {"1 / 0", Divide, kOne, kZero, kInfinity, kDivideByZero},
        {"1 / -0", Divide, kOne, kMinusZero, kMinusInfinity, kDivideByZero},
        {"0 / 0", Divide, kZero, kZero, kDefaultNaN, kInvalid},
    };
    // clang-format on
    for (const BinaryCase& c : cases) {
        const ExtendedResult result = c.operation(c.a, c.b);
        EXPECT_EQ(result.value, c.expected) << c.what;
        EXPECT_EQ(result.flags, c.flags) << c.what;
    }
}

TEST(ExtendedArithmetic, RoundToIntegerTiesToEven) {
    const struct {
        Extended x;
        Extended expected;
    } cases[] = {
        {{0x4000, 0xA000000000000000}, kTwo},                          // 2.5 -> 2
        {{0x4000, 0xE000000000000000}, {0x4001, 0x8000000000000000}},  // 3.5 -> 4
        {{0xBFFD, 0xCCCCCCCCCCCCCCCD}, kMinusZero},                    // -0.4 -> -0
        {kHalf, kZero},                                                // 0.5 -> 0
        {kHalf.Negated(), kMinusZero},                                 // -0.5 -> -0
        {{0x3FFE, 0x8000000000000001}, kOne},                          // just above 0.5 -> 1
        {kOneAndAHalf, kTwo},                                          // 1.5 -> 2
        {{0xC000, 0xA000000000000000}, kTwo.Negated()},                // -2.5 -> -2
        {{0x403D, 0x8000000000000001}, {0x403D, 0x8000000000000000}},  // 2^62 + 0.5 -> 2^62
        {{0x403D, 0x8000000000000003}, {0x403D, 0x8000000000000004}},  // 2^62 + 1.5 -> 2^62 + 2
        {{0x403D, 0xFFFFFFFFFFFFFFFF}, {0x403E, 0x8000000000000000}},  // 2^63 - 0.5 -> 2^63
        {{0x403E, 0x8000000000000001}, {0x403E, 0x8000000000000001}},  // 2^63 + 1, already integral
        {kMinSubnormal, kZero},
        {kMinSubnormal.Negated(), kMinusZero},
        {kMinusZero, kMinusZero},
        {kMax, kMax},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundToInteger(c.x), c.expected) << ::testing::PrintToString(c.x);
    }
}

// A significand with its top bit set: random, or a few bits set so that
// products and quotients are often exact and meet ties.
std::uint64_t RandomSignificand(std::mt19937_64& random) {
    if (random() % 2 == 0) {
        return random() | Extended::kIntegerBit;
    }
    std::uint64_t bits = Extended::kIntegerBit;
    for (int i = static_cast<int>(random() % 4); i > 0; --i) {
        bits |= std::uint64_t{1} << (random() % 63);
    }
    return bits;
}

TEST(ExtendedArithmetic, ToIntegerStepsMatchTheOperationsTheyFuse) {
    std::mt19937_64 random(0x5EED0003);
    const auto randomValue = [&random](int exponent) {
        return Extended{static_cast<std::uint16_t>(Extended::kBias + exponent), RandomSignificand(random)};
    };
    for (int i = 0; i < 200000 && !::testing::Test::HasFailure(); ++i) {
        // Exponents that keep the exact product and quotient in [2^-4, 2^63).
        const int resultExponent = static_cast<int>(random() % 66) - 3;
        const int exponentA = static_cast<int>(random() % 200) - 100;
        const Extended a = randomValue(exponentA);
        const Extended factor = randomValue(resultExponent - exponentA - 1);
        EXPECT_EQ(MultiplyToInteger(a, factor), ToUint64(RoundToInteger(Multiply(a, factor).value)))
            << ::testing::PrintToString(a) << " * " << ::testing::PrintToString(factor);
        const Extended divisor = randomValue(exponentA - resultExponent);
        EXPECT_EQ(DivideToInteger(a, divisor), ToUint64(RoundToInteger(Divide(a, divisor).value)))
            << ::testing::PrintToString(a) << " / " << ::testing::PrintToString(divisor);
    }
}

TEST(ExtendedArithmetic, ToIntegerStepsRoundTwice) {
    const struct {
        const char* what;
        std::uint64_t result;
        std::uint64_t expected;
    } cases[] = {
        {"2.5 * 3 = 7.5 ties to even", MultiplyToInteger({0x4000, 0xA000000000000000}, kThree), 8},
        {"2.5 * 1 = 2.5 ties to even", MultiplyToInteger({0x4000, 0xA000000000000000}, kOne), 2},
        {"5 / 2 = 2.5 ties to even", DivideToInteger({0x4001, 0xA000000000000000}, kTwo), 2},
        // (2.5 + 2^-62) * (1 - 2^-64) = 2.5 + 3/8 of the last place: 2.5 in the extended format, then 2.
        {"twice rounded", MultiplyToInteger({0x4000, 0xA000000000000001}, {0x3FFE, 0xFFFFFFFFFFFFFFFF}), 2},
        // (512 + 2^-54) * (2 - 2^-62) = 1024 - 2^-115 rounds up into a new bit.
        {"carried", MultiplyToInteger({0x4008, 0x8000000000000001}, {0x3FFF, 0xFFFFFFFFFFFFFFFE}), 1024},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.what;
    }
}

TEST(ExtendedArithmetic, IntegerConversions) {
    const struct {
        std::uint64_t n;
        Extended x;
    } cases[] = {
        {0, kZero},
        {1, kOne},
        {3, kThree},
        {0x8000000000000000, {0x403E, 0x8000000000000000}},
        {0xFFFFFFFFFFFFFFFF, {0x403E, 0xFFFFFFFFFFFFFFFF}},
        {10'000'000'000'000'000'000u, {0x403E, 0x8AC7230489E80000}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromUint64(c.n), c.x) << c.n;
        EXPECT_EQ(ToUint64(c.x), c.n) << c.n;
    }
}

TEST(ExtendedArithmetic, BinaryExponentCountsSubnormalLeadingZeros) {
    const struct {
        Extended x;
        int exponent;
    } cases[] = {
        {kOne, 0},
        {kHalf.Negated(), -1},
        {kMax, 16383},
        {kMinNormal, -16382},
        {kMaxSubnormal, -16383},
        {kMinSubnormal, -16445},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BinaryExponent(c.x), c.exponent) << ::testing::PrintToString(c.x);
    }
}

}  // namespace
}  // namespace vertexcalc
