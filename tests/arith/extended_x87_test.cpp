// SPDX-License-Identifier: MIT
// Every extended operation against the x87 FPU, whose long double is the
// same 80-bit format, rounded to nearest with ties to even at its default
// 64-bit precision. Operands are canonical finite encodings only.
#include "calc/arith/extended.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfenv>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>

#include "tests/arith/extended_printer.h"

static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit format");

namespace vertexcalc {
namespace {

// Cases per operation; VERTEXCALC_X87_CASES overrides it for long runs.
std::uint64_t CaseCount() {
    const char* text = std::getenv("VERTEXCALC_X87_CASES");
    if (text == nullptr) {
        return 100'000;
    }
    const std::string_view digits(text);
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        ADD_FAILURE() << "VERTEXCALC_X87_CASES is not a number: " << text;
    }
    return count;
}

// Ten mismatches show a fault; more only flood the log.
constexpr int kMaxReportedMismatches = 10;

long double ToLongDouble(Extended x) {
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = x.Significand();
    const std::uint16_t signExponent = x.SignExponent();
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    long double result;
    std::memcpy(&result, bytes, sizeof result);
    return result;
}

Extended FromLongDouble(long double x) {
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, &x, 8);
    std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
    return {signExponent, significand};
}

void ClearConditions() {
    std::feclearexcept(FE_ALL_EXCEPT);
}

// The conditions raised since the last ClearConditions, as the software reports them.
FloatFlags RaisedConditions() {
    const int raised = std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
    return static_cast<FloatFlags>(((raised & FE_OVERFLOW) != 0 ? kOverflow : 0) |
                                   ((raised & FE_DIVBYZERO) != 0 ? kDivideByZero : 0) |
                                   ((raised & FE_INVALID) != 0 ? kInvalid : 0));
}

// Biased exponents where the arithmetic changes behaviour.
constexpr std::array<int, 28> kBoundaryExponents{
    0x0000,                  // zero and the subnormals
    0x0001, 0x0002,          // the smallest normals
    0x003F, 0x0040,          // a significand's width above the subnormals
    0x3BCB, 0x3BCC, 0x3BCD,  // around 2^-1074, the smallest subnormal double
    0x3C00, 0x3C01, 0x3C02,  // around 2^-1022, the smallest normal double
    0x3FBE, 0x3FBF, 0x3FC0,  // 2^-65 .. 2^-63: a quarter, half and one unit in the last place of 1
    0x3FFD, 0x3FFE, 0x3FFF, 0x4000, 0x4001,  // around 1
    0x403D, 0x403E, 0x403F,                  // 2^62 .. 2^64: the last binades with a fraction
    0x43FE, 0x43FF,                          // 2^1023 and 2^1024, the top of the double range
    0x5FFF, 0x6000,                          // products of two of these overflow
    0x7FFD, 0x7FFE,                          // the largest finite values
};

// Distances between the exponents of two addends where alignment changes:
// equal, one bit of normalisation, the edges of the 64-bit significand and
// of the 128-bit working width.
constexpr std::array<int, 12> kAlignmentDistances{0, 1, 2, 3, 62, 63, 64, 65, 66, 127, 128, 129};

// The band of exponents a double can round to, where the calculator works.
constexpr int kDoubleBandLow = 0x3BC0;
constexpr int kDoubleBandHigh = 0x4400;

class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    // An operand with an exponent at a boundary, anywhere, or in the double band.
    Extended Next() {
        switch (Below(10)) {
            case 0:
                return Canonical(0, 0);  // zero of either sign
            case 1:
            case 2:
            case 3:
            case 4:
                return WithExponent(Pick(kBoundaryExponents) + Jitter());
            case 5:
            case 6:
                return WithExponent(static_cast<int>(Below(Extended::kExponentMask)));
            default:
                return WithExponent(kDoubleBandLow +
                                    static_cast<int>(Below(kDoubleBandHigh - kDoubleBandLow)));
        }
    }

    // An operand with the given biased exponent, clamped to the finite range.
    Extended WithExponent(int biasedExponent) {
        const int exponent = biasedExponent < 0 ? 0 : biasedExponent > 0x7FFE ? 0x7FFE : biasedExponent;
        return Canonical(exponent, Significand());
    }

    // An operand of x's sign and exponent whose significand is a few units
    // or one bit away from x's, so that a difference cancels.
    Extended Near(Extended x) {
        const std::uint64_t delta = Below(2) == 0 ? Below(4) : std::uint64_t{1} << BitPosition();
        const std::uint64_t significand = Below(2) == 0 ? x.Significand() + delta : x.Significand() - delta;
        const Extended near = Canonical(x.BiasedExponent(), significand);
        return x.IsNegative() == near.IsNegative() ? near : near.Negated();
    }

    template <std::size_t N>
    int Pick(const std::array<int, N>& values) {
        return values[Below(N)];
    }
    int Jitter() { return static_cast<int>(Below(5)) - 2; }
    int Sign() { return Below(2) == 0 ? 1 : -1; }
    std::uint64_t Below(std::uint64_t n) { return random_() % n; }
    std::uint64_t Bits() { return random_(); }

private:
    // A random sign; the integer bit set exactly when the exponent is not zero.
    Extended Canonical(int exponent, std::uint64_t significand) {
        significand =
            exponent == 0 ? significand & ~Extended::kIntegerBit : significand | Extended::kIntegerBit;
        const auto sign = Below(2) == 0 ? std::uint16_t{0} : Extended::kSignBit;
        return {static_cast<std::uint16_t>(sign | exponent), significand};
    }

    // Single bits, pairs of bits, runs of ones, one zero among ones, the
    // ends of the range off by a little, sparse and random bits. (The
    // integer bit is then set or cleared by the exponent.)
    std::uint64_t Significand() {
        const int first = BitPosition();
        const int second = BitPosition();
        const int low = first < second ? first : second;
        const int high = first < second ? second : first;
        const std::uint64_t run = (~std::uint64_t{0} >> (63 - high)) & (~std::uint64_t{0} << low);
        switch (Below(8)) {
            case 0:
                return std::uint64_t{1} << first;
            case 1:
                return (std::uint64_t{1} << first) | (std::uint64_t{1} << second);
            case 2:
                return run;
            case 3:
                return ~(std::uint64_t{1} << first);
            case 4:
                return Extended::kIntegerBit - Below(4);  // 0x8000...0 and, with the integer bit, 0xFFFF...FD
            case 5:
                return Extended::kIntegerBit + Below(4);
            case 6:
                return Bits() & Bits() & Bits();
            default:
                return Bits();
        }
    }

    // Positions at the ends and the middle, where rounding and carries are
    // decided, half of the time.
    int BitPosition() {
        constexpr std::array<int, 9> kEdges{0, 1, 2, 31, 32, 33, 61, 62, 63};
        return Below(2) == 0 ? Pick(kEdges) : static_cast<int>(Below(64));
    }

    std::mt19937_64 random_;
};

struct Reference {
    Extended value;
    FloatFlags flags;
};

// Runs op on the x87. The operands are read from volatile storage after the
// conditions are cleared, and the result is stored to volatile storage
// before they are read, so nothing is folded or moved across those calls.
template <typename Op>
Reference OnX87(Op op, Extended a, Extended b) {
    volatile long double x = ToLongDouble(a);
    volatile long double y = ToLongDouble(b);
    ClearConditions();
    volatile long double result = op(x, y);
    const FloatFlags flags = RaisedConditions();
    return {FromLongDouble(result), flags};
}

struct BinaryOperationCheck {
    ExtendedResult (*software)(Extended, Extended);
    long double (*hardware)(long double, long double);
};

// Chooses the second operand of a pair from the first.
using PartnerRule = Extended (*)(OperandSource&, Extended);

// Exponents a short distance apart, so that rounding happens during alignment.
Extended AlignmentPartner(OperandSource& source, Extended a) {
    switch (source.Below(4)) {
        case 0:
            return source.Next();
        case 1:
            return source.Near(a);
        default:
            return source.WithExponent(a.BiasedExponent() + source.Sign() * source.Pick(kAlignmentDistances));
    }
}

// The product's exponent at a boundary: subnormal results, overflow, the double band.
Extended ProductPartner(OperandSource& source, Extended a) {
    if (source.Below(3) == 0) {
        return source.Next();
    }
    const int target = source.Pick(kBoundaryExponents) + source.Jitter();
    return source.WithExponent(target + Extended::kBias - a.BiasedExponent());
}

Extended QuotientPartner(OperandSource& source, Extended a) {
    if (source.Below(3) == 0) {
        return source.Next();
    }
    const int target = source.Pick(kBoundaryExponents) + source.Jitter();
    return source.WithExponent(a.BiasedExponent() - target + Extended::kBias);
}

// Equal values and +0 against -0, besides the neighbours above.
Extended ComparisonPartner(OperandSource& source, Extended a) {
    if (source.Below(3) == 0) {
        return source.Below(2) == 0 ? a : a.Negated();
    }
    return AlignmentPartner(source, a);
}

void CheckBinaryOperation(std::uint64_t seed, BinaryOperationCheck check, PartnerRule partner) {
    OperandSource source(seed);
    const std::uint64_t count = CaseCount();
    int mismatches = 0;
    for (std::uint64_t i = 0; i < count && mismatches < kMaxReportedMismatches; ++i) {
        const Extended a = source.Next();
        const Extended b = partner(source, a);
        const ExtendedResult got = check.software(a, b);
        const Reference expected = OnX87(check.hardware, a, b);
        if (got.value != expected.value || got.flags != expected.flags) {
            ++mismatches;
            ADD_FAILURE() << "case " << i << ": a = " << ::testing::PrintToString(a)
                          << ", b = " << ::testing::PrintToString(b) << "\n  software "
                          << ::testing::PrintToString(got.value) << " flags " << int{got.flags}
                          << "\n  x87      " << ::testing::PrintToString(expected.value) << " flags "
                          << int{expected.flags};
        }
    }
}

TEST(ExtendedVersusX87, LongDoubleIsComputedAtFullPrecision) {
    // Catches a precision control set to 53 bits, as some systems do.
    volatile long double one = 1;
    volatile long double lastPlace = 0x1p-63L;
    const long double sum = one + lastPlace;
    EXPECT_NE(sum, 1.0L);
}

TEST(ExtendedVersusX87, Add) {
    CheckBinaryOperation(0xADD, {Add, [](long double x, long double y) { return x + y; }}, AlignmentPartner);
}

TEST(ExtendedVersusX87, Subtract) {
    CheckBinaryOperation(0x5B, {Subtract, [](long double x, long double y) { return x - y; }},
                         AlignmentPartner);
}

TEST(ExtendedVersusX87, Multiply) {
    CheckBinaryOperation(0x3A1, {Multiply, [](long double x, long double y) { return x * y; }},
                         ProductPartner);
}

TEST(ExtendedVersusX87, Divide) {
    CheckBinaryOperation(0xD17, {Divide, [](long double x, long double y) { return x / y; }},
                         QuotientPartner);
}

TEST(ExtendedVersusX87, RoundToInteger) {
    OperandSource source(0x12D);
    const std::uint64_t count = CaseCount();
    int mismatches = 0;
    for (std::uint64_t i = 0; i < count && mismatches < kMaxReportedMismatches; ++i) {
        // Mostly the binades from 1/4 to 2^65, where there are fraction bits to round.
        const Extended x = source.Below(4) == 0
                               ? source.Next()
                               : source.WithExponent(0x3FFD + static_cast<int>(source.Below(68)));
        const Extended got = RoundToInteger(x);
        // rintl is the x87 frndint in the current rounding mode, ties to even.
        const Reference expected = OnX87([](long double v, long double) { return std::rint(v); }, x, x);
        if (got != expected.value || expected.flags != 0) {
            ++mismatches;
            ADD_FAILURE() << "case " << i << ": x = " << ::testing::PrintToString(x) << "\n  software "
                          << ::testing::PrintToString(got) << "\n  x87      "
                          << ::testing::PrintToString(expected.value) << " flags " << int{expected.flags};
        }
    }
}

TEST(ExtendedVersusX87, Compare) {
    OperandSource source(0xC0);
    const std::uint64_t count = CaseCount();
    int mismatches = 0;
    for (std::uint64_t i = 0; i < count && mismatches < kMaxReportedMismatches; ++i) {
        const Extended a = source.Next();
        const Extended b = ComparisonPartner(source, a);
        volatile long double x = ToLongDouble(a);
        volatile long double y = ToLongDouble(b);
        ClearConditions();
        const std::partial_ordering expected = x <=> y;
        const FloatFlags flags = RaisedConditions();
        const std::partial_ordering got = Compare(a, b);
        if (got != expected || flags != 0) {
            ++mismatches;
            ADD_FAILURE() << "case " << i << ": a = " << ::testing::PrintToString(a)
                          << ", b = " << ::testing::PrintToString(b);
        }
    }
}

TEST(ExtendedVersusX87, FromDouble) {
    // Biased double exponents: zero and subnormals, smallest normals, around 1, largest.
    constexpr std::array<int, 9> kDoubleExponents{0, 1, 2, 0x3FE, 0x3FF, 0x400, 0x7FD, 0x7FE, 0x433};
    OperandSource source(0xF0D);
    const std::uint64_t count = CaseCount();
    int mismatches = 0;
    for (std::uint64_t i = 0; i < count && mismatches < kMaxReportedMismatches; ++i) {
        const int exponent =
            source.Below(2) == 0 ? source.Pick(kDoubleExponents) : static_cast<int>(source.Below(0x7FF));
        // The fraction from an extended significand pattern, or from random bits.
        const std::uint64_t fraction =
            (source.Below(2) == 0 ? source.WithExponent(1).Significand() : source.Bits()) &
            ((std::uint64_t{1} << 52) - 1);
        const std::uint64_t sign = source.Below(2) << 63;
        const double d =
            std::bit_cast<double>(sign | (static_cast<std::uint64_t>(exponent) << 52) | fraction);

        volatile double input = d;
        ClearConditions();
        volatile long double widened = input;
        const FloatFlags flags = RaisedConditions();
        const Extended expected = FromLongDouble(widened);
        const Extended got = FromDouble(d);
        if (got != expected || flags != 0) {
            ++mismatches;
            ADD_FAILURE() << "case " << i << ": " << std::hexfloat << d << "\n  software "
                          << ::testing::PrintToString(got) << "\n  x87      "
                          << ::testing::PrintToString(expected);
        }
    }
}

TEST(ExtendedVersusX87, ToDouble) {
    OperandSource source(0x70D);
    const std::uint64_t count = CaseCount();
    int mismatches = 0;
    for (std::uint64_t i = 0; i < count && mismatches < kMaxReportedMismatches; ++i) {
        // Mostly the double range and its edges, where rounding, subnormals and overflow happen.
        const Extended x =
            source.Below(4) == 0
                ? source.Next()
                : source.WithExponent(kDoubleBandLow +
                                      static_cast<int>(source.Below(kDoubleBandHigh - kDoubleBandLow)));
        volatile long double input = ToLongDouble(x);
        ClearConditions();
        volatile double narrowed = static_cast<double>(input);
        const FloatFlags flags = RaisedConditions();
        const double expected = narrowed;
        const FloatResult<double> got = ToDouble(x);
        if (std::bit_cast<std::uint64_t>(got.value) != std::bit_cast<std::uint64_t>(expected) ||
            got.flags != flags) {
            ++mismatches;
            ADD_FAILURE() << "case " << i << ": x = " << ::testing::PrintToString(x) << std::hexfloat
                          << "\n  software " << got.value << " flags " << int{got.flags} << "\n  x87      "
                          << expected << " flags " << int{flags};
        }
    }
}

}  // namespace
}  // namespace vertexcalc
