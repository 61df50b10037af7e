// SPDX-License-Identifier: MIT
#include "calc/arith/wide_arithmetic.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

namespace vertexcalc {
namespace {

__extension__ using Uint128 = unsigned __int128;

constexpr std::uint64_t kMax = ~std::uint64_t{0};
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

U128 Split(Uint128 x) {
    return {static_cast<std::uint64_t>(x >> 64), static_cast<std::uint64_t>(x)};
}

void ExpectProduct(std::uint64_t a, std::uint64_t b) {
    const U128 expected = Split(static_cast<Uint128>(a) * b);
    EXPECT_EQ(MultiplyWide(a, b), expected) << std::hex << a << " * " << b;
    EXPECT_EQ(MultiplyWidePortable(a, b), expected) << std::hex << a << " * " << b;
}

void ExpectQuotient(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
    const Uint128 dividend = (static_cast<Uint128>(high) << 64) | low;
    for (const WideQuotient q : {DivideWide(high, low, divisor), DivideWidePortable(high, low, divisor)}) {
        EXPECT_EQ(q.quotient, static_cast<std::uint64_t>(dividend / divisor))
            << std::hex << high << ':' << low << " / " << divisor;
        EXPECT_EQ(q.remainder, static_cast<std::uint64_t>(dividend % divisor))
            << std::hex << high << ':' << low << " / " << divisor;
    }
}

// A 64-bit number whose 32-bit limbs are each zero, one, all ones, a top
// bit alone, or random: the values where partial products and their
// carries are extreme.
std::uint64_t RandomLimbs(std::mt19937_64& random) {
    const auto limb = [&random]() -> std::uint64_t {
        switch (random() % 5) {
            case 0:
                return 0;
            case 1:
                return 1;
            case 2:
                return 0xFFFFFFFF;
            case 3:
                return 0x80000000;
            default:
                return random() & 0xFFFFFFFF;
        }
    };
    const std::uint64_t high = limb();
    return (high << 32) | limb();
}

TEST(MultiplyWide, BoundaryFactors) {
    const std::array<std::uint64_t, 2> cases[] = {
        {0, 0},
        {0, kMax},
        {1, kMax},
        {2, kMax},
        {kMax, kMax},                              // every partial product at its largest
        {0xFFFFFFFF, 0xFFFFFFFF},                  // low limbs only
        {0x100000000, 0x100000000},                // exactly 2^64: all in the high half
        {0xFFFFFFFF00000000, 0x00000000FFFFFFFF},  // cross products only
        {0xFFFFFFFF00000000, 0xFFFFFFFF00000000},  // high limbs only
        {0x00000001FFFFFFFF, 0x00000001FFFFFFFF},
        {kTopBit, kTopBit},
        {kTopBit, 2},  // carries into bit 64 exactly
        {0xFFFFFFFFFFFFFFFF, 0x0000000100000001},
        {0x8000000080000000, 0x8000000080000000},  // middle sum carries twice
        {0xFFFFFFFF80000000, 0x80000000FFFFFFFF},
        {0xDE0B6B3A76400000, 0xA000000000000000},  // 1e18 * 1e1 significands
    };
    for (const auto& [a, b] : cases) {
        ExpectProduct(a, b);
        ExpectProduct(b, a);
    }
}

TEST(MultiplyWide, SeededRandomFactors) {
    std::mt19937_64 random(0x5EED0001);
    for (int i = 0; i < 200000 && !::testing::Test::HasFailure(); ++i) {
        ExpectProduct(random(), random());
        ExpectProduct(RandomLimbs(random), RandomLimbs(random));
    }
}

TEST(DivideWide, BoundaryDividends) {
    // {high, low, divisor}; the divisor has its top bit set and high < divisor.
    const std::array<std::uint64_t, 3> cases[] = {
        {0, 0, kTopBit},
        {0, kMax, kTopBit},
        {kTopBit - 1, kMax, kTopBit},  // divisor 2^63, high = divisor - 1
        {kTopBit, 0, kTopBit + 1},     // high = divisor - 1
        {kMax - 1, kMax, kMax},        // largest quotient and remainder
        {kMax - 1, 0, kMax},
        {0x7FFFFFFFFFFFFFFF, 0, kMax},
        {0xFFFFFFFE00000000, 0xFFFFFFFFFFFFFFFF, 0xFFFFFFFF00000000},  // divisor's low digit zero
        {0x7FFFFFFF00000000, 0, 0x80000000FFFFFFFF},                   // divisor's low digit all ones
        // Quotient digit estimates that need corrections, in the first
        // (high) digit then the second (low) digit:
        {0x7FFFFFFD80000001, 0x00000000FFFFFFFF, 0x8000000080000000},  // one correction in each
        {0x81F9C1F6FFFFFFFE, 0xFFFFFFFF7FFFFFFF,
         0xFFFFFFFE80000000},  // one, then the remainder outgrows a digit
        {0xFFFFFFFE00000001, 0x0000000100000000, 0xFFFFFFFE80000000},  // estimate 2^32, one correction
        {0xFFFFFFFF3716E7EA, 0x9E2897617FFFFFFF, 0xFFFFFFFF80000000},  // estimate 2^32, remainder outgrows
        {0x7FFFFFFDBA9590FD, 0x7FFFFFFF7FFFFFFF, 0x80000000C89DA11B},  // two corrections
        {0x8000000000000001, 0x00000001FFFFFFFE, 0x800000008B4BAE04},  // estimate 2^32, two corrections
        {0x0000000100000000, 0xFFFFFFFE00000001, 0x8000000080000000},  // low digit estimate 2^32
        {0x00000000FFFFFFFF, 0x1B943CFC0BB662A8, 0xFFFFFFFF7FFFFFFF},  // low digit estimate 2^32, outgrows
        {0x61E1E80D80000000, 0x00000001FFFFFFFF, 0x80000001F8A10E70},  // low digit: two corrections
        {0x0000000080000000, 0x0000000180000000, 0x80000000FFFFFFFE},  // low digit estimate 2^32, two
    };
    for (const auto& [high, low, divisor] : cases) {
        ExpectQuotient(high, low, divisor);
    }
}

TEST(DivideWide, SeededRandomDividends) {
    std::mt19937_64 random(0x5EED0002);
    for (int i = 0; i < 200000 && !::testing::Test::HasFailure(); ++i) {
        const std::uint64_t divisor = random() | kTopBit;
        ExpectQuotient(random() % divisor, random(), divisor);

        const std::uint64_t patterned = RandomLimbs(random) | kTopBit;
        ExpectQuotient(RandomLimbs(random) % patterned, RandomLimbs(random), patterned);
    }
}

}  // namespace
}  // namespace vertexcalc
