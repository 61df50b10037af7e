// SPDX-License-Identifier: MIT
#include "calc/arith/powers_of_ten.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "tests/arith/extended_printer.h"

namespace vertexcalc {
namespace {

// Just enough unsigned big-integer arithmetic to find the extended value
// nearest to a ratio of integers, independent of the extended routines.
class BigInt {
public:
    explicit BigInt(std::uint32_t value) {
        if (value != 0) {
            limbs_.push_back(value);
        }
    }

    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
        Trim();
    }

    BigInt ShiftedLeft(int bits) const {
        BigInt result(0);
        if (limbs_.empty()) {
            return result;
        }
        const int limbShift = bits / 32;
        const int bitShift = bits % 32;
        result.limbs_.assign(static_cast<std::size_t>(limbShift), 0);
        std::uint32_t carry = 0;
        for (const std::uint32_t limb : limbs_) {
            result.limbs_.push_back((limb << bitShift) | carry);
            carry = bitShift == 0 ? 0 : limb >> (32 - bitShift);
        }
        result.limbs_.push_back(carry);
        result.Trim();
        return result;
    }

    // Requires *this >= other.
    void Subtract(const BigInt& other) {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint64_t subtrahend = (i < other.limbs_.size() ? other.limbs_[i] : 0) + borrow;
            borrow = limbs_[i] < subtrahend ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(limbs_[i] + (borrow << 32) - subtrahend);
        }
        Trim();
    }

    int BitLength() const {
        if (limbs_.empty()) {
            return 0;
        }
        return static_cast<int>(32 * limbs_.size()) - std::countl_zero(limbs_.back());
    }

    bool IsZero() const { return limbs_.empty(); }

    friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() <=> b.limbs_.size();
        }
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] <=> b.limbs_[i];
            }
        }
        return std::strong_ordering::equal;
    }

private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }

    std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limbs
};

BigInt PowerOfTen(int n) {
    BigInt power(1);
    for (; n >= 9; n -= 9) {
        power.MultiplyBy(1'000'000'000);
    }
    for (; n > 0; --n) {
        power.MultiplyBy(10);
    }
    return power;
}

struct Nearest {
    Extended value;
    bool exact;
};

// The extended value nearest to numerator / denominator (a normal number),
// ties to even, by long division one significand bit at a time.
Nearest NearestExtended(const BigInt& numerator, const BigInt& denominator) {
    // Scale so that 2^63 <= n / d < 2^64; the value is then (n / d) * 2^-scale.
    int scale = 63 - (numerator.BitLength() - denominator.BitLength());
    BigInt n = scale >= 0 ? numerator.ShiftedLeft(scale) : numerator;
    const BigInt d = scale >= 0 ? denominator : denominator.ShiftedLeft(-scale);
    if (n < d.ShiftedLeft(63)) {
        n = n.ShiftedLeft(1);
        ++scale;
    }

    std::uint64_t significand = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const BigInt part = d.ShiftedLeft(bit);
        if (n >= part) {
            n.Subtract(part);
            significand |= std::uint64_t{1} << bit;
        }
    }

    const auto twiceRest = n.ShiftedLeft(1) <=> d;
    const bool roundUp = twiceRest > 0 || (twiceRest == 0 && (significand & 1) != 0);
    int exponent = 63 - scale;
    if (roundUp && ++significand == 0) {
        significand = Extended::kIntegerBit;
        ++exponent;
    }
    return {Extended{static_cast<std::uint16_t>(Extended::kBias + exponent), significand}, n.IsZero()};
}

struct PowerTable {
    const char* name;
    std::span<const Extended> entries;
    int step;  // entry i is 10^(step * i)
};

TEST(PowersOfTen, EveryEntryIsTheNearestExtendedValue) {
    const PowerTable tables[] = {
        {"kPowersOfTen", kPowersOfTen, 1},
        {"kPowersOfTenBy32", kPowersOfTenBy32, 32},
        {"kPowersOfTenBy512", kPowersOfTenBy512, 512},
    };
    for (const PowerTable& table : tables) {
        for (std::size_t i = 0; i < table.entries.size(); ++i) {
            const int n = table.step * static_cast<int>(i);
            EXPECT_EQ(table.entries[i], NearestExtended(PowerOfTen(n), BigInt(1)).value)
                << table.name << '[' << i << "] = 1e" << n;
        }
    }
}

TEST(PowersOfTen, ExactUpTo1e27) {
    for (int n = 0; n <= 27; ++n) {
        EXPECT_TRUE(NearestExtended(PowerOfTen(n), BigInt(1)).exact) << "1e" << n;
    }
    // 5^28 needs 66 bits.
    EXPECT_FALSE(NearestExtended(PowerOfTen(28), BigInt(1)).exact);
}

// Powers that bring doubles of every size to 16 to 18 digits, as the number
// writer does: one factor, two or three, multiplying or dividing.
TEST(PowersOfTen, ScalingToAnIntegerMatchesTheStepsItFuses) {
    std::mt19937_64 random(0x5EED0004);
    for (int i = 0; i < 200000 && !::testing::Test::HasFailure(); ++i) {
        const double x = std::bit_cast<double>(random() >> 1);  // positive, sometimes not finite
        if (!std::isfinite(x) || x == 0) {
            continue;
        }
        const int decimalExponent = static_cast<int>(std::floor(std::log10(x)));
        for (const int k : {16 - decimalExponent, 17 - decimalExponent}) {
            const Extended value = FromDouble(x);
            EXPECT_EQ(ScaleByPowerOfTenToInteger(value, k),
                      ToUint64(RoundToInteger(ScaleByPowerOfTen(value, k).value)))
                << std::hexfloat << x << " * 1e" << k;
        }
    }
}

TEST(PowersOfTen, OneThousandthIsTheNearestExtendedValue) {
    EXPECT_EQ(kOneThousandth, NearestExtended(BigInt(1), BigInt(1000)).value);
}

TEST(PowersOfTen, OneThousandthLiesBelowByAbout4e23) {
    // kOneThousandth = m * 2^-73, so 0.001 - kOneThousandth = (2^73 - 1000 m) / (1000 * 2^73).
    __extension__ using Int128 = __int128;
    ASSERT_EQ(kOneThousandth.BiasedExponent(), Extended::kBias - 10);
    const Int128 shortfall = (Int128{1} << 73) - Int128{1000} * kOneThousandth.Significand();
    ASSERT_GT(shortfall, 0);
    ASSERT_LT(shortfall, 500);  // less than half a unit in the last place
    const double below = static_cast<double>(shortfall) / 1000 / 0x1p73;
    EXPECT_NEAR(below, 4.15e-23, 0.005e-23);
}

}  // namespace
}  // namespace vertexcalc
