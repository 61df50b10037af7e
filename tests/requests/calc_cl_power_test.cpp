// SPDX-License-Identifier: MIT
#include "calc/requests/calc_cl_power.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "calc/numbers/calc_error.h"
#include "tests/support/expect_calc_error.h"

namespace vertexcalc {
namespace {

// Every test starts from the program's start-up state.
class CalcClPowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        spectaclepower = 0;
        vd = 0;
        clpower = 0;
    }
};

struct Success {
    const char* spectacle;
    const char* distance;
    const char* result;
};

constexpr Success kClinicalCases[] = {
    {"-3", "14", "-2.87907869481766"},  // the window's initial values
    {"+4", "12", "4.20168067226891"},
    {"-10", "12", "-8.92857142857143"},
    {"10", "14", "11.6279069767442"},
    {"5", "0", "5"},
    {"0", "14", "0"},
    {"-0", "14", "0"},  // no minus sign on zero
    {".", "14", "0"},
    {" 2 ", "12", "2.04918032786885"},
    {"1e", "14", "1.01419878296146"},
    {".5", "14", "0.503524672708963"},
    {"12", "1e2", "-60"},
    {"-3", "1e-400", "-3"},  // the distance underflows to 0
    {"0.0001", "0", "0.0001"},
    {"0.00009999", "0", "9.999E-5"},
    {"0.00001", "14", "1.00000014000002E-5"},
    {"123456.7890123456789", "0", "123456.789012346"},
    {"999999999999999", "0", "999999999999999"},
    {"1e15", "0", "1E15"},
    {"9999999999999999", "0", "1E16"},
    {"10", "100", "1.84467440737096E20"},  // the denominator rounds to 2^-64, not to 0
    {"1000", "1", "1.84467440737096E22"},
};

std::string WithSeparator(std::string text, char separator) {
    for (char& c : text) {
        c = c == '.' ? separator : c;
    }
    return text;
}

// The same inputs and results hold with either separator in every text.
TEST_F(CalcClPowerTest, ComputesWithEitherSeparator) {
    for (const char separator : {'.', ','}) {
        for (const auto& c : kClinicalCases) {
            EXPECT_EQ(CalcClPower(WithSeparator(c.spectacle, separator), WithSeparator(c.distance, separator),
                                  static_cast<char32_t>(separator)),
                      WithSeparator(c.result, separator))
                << c.spectacle << " / " << c.distance << " with " << separator;
        }
    }
}

TEST_F(CalcClPowerTest, ComputesTheRegionalExamplesWithComma) {
    const Success cases[] = {
        {"-3", "14", "-2,87907869481766"},
        {"2,5", "13,5", "2,58732212160414"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalcClPower(c.spectacle, c.distance, U','), c.result) << c.spectacle << " / " << c.distance;
    }
}

TEST_F(CalcClPowerTest, ReadsAndWritesAMultiByteSeparator) {
    constexpr char32_t kArabicDecimalSeparator = U'\u066B';
    EXPECT_EQ(CalcClPower("2\u066B5", "13\u066B5", kArabicDecimalSeparator), "2\u066B58732212160414");
    EXPECT_THROW(CalcClPower("2.5", "1", kArabicDecimalSeparator), EConvertError);
}

TEST_F(CalcClPowerTest, UsesOnlyTheSeparatorItIsGiven) {
    EXPECT_EQ(CalcClPower("2,5", "13,5", U','), "2,58732212160414");
    EXPECT_EQ(CalcClPower("2.5", "13.5", U'.'), "2.58732212160414");
    EXPECT_THROW(CalcClPower("2,5", "13,5", U'.'), EConvertError);
}

struct Failure {
    const char* spectacle;
    const char* distance;
    const char* kind;
    std::string message;
};

TEST_F(CalcClPowerTest, FailsWithTheErrorOfItsKind) {
    const Failure cases[] = {
        {"100", "10", "EZeroDivide", "Floating point division by zero"},
        {"50", "20", "EZeroDivide", "Floating point division by zero"},
        {"1e400", "14", "EOverflow", "Floating point overflow"},
        {"14", "-1e400", "EOverflow", "Floating point overflow"},
        {"abc", "14", "EConvertError", "'abc' is not a valid floating point value"},
        {"", "14", "EConvertError", "'' is not a valid floating point value"},
        {"1,5", "14", "EConvertError", "'1,5' is not a valid floating point value"},
        {"-3", "1 4", "EConvertError", "'1 4' is not a valid floating point value"},
        {"+", "1", "EConvertError", "'+' is not a valid floating point value"},
        {"1E5000", "0", "EConvertError", "'1E5000' is not a valid floating point value"},
        {"1e4999", "0", "EConvertError", "'1e4999' is not a valid floating point value"},
        {"\t3", "1", "EConvertError", "'\t3' is not a valid floating point value"},
        {"  7 mm ", "1", "EConvertError", "'  7 mm ' is not a valid floating point value"},
        {"\xC3\xA9", "1", "EConvertError", "'\xC3\xA9' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        ExpectCalcError([&] { CalcClPower(c.spectacle, c.distance, U'.'); }, c.kind, c.message,
                        std::string(c.spectacle) + " / " + c.distance);
    }
}

TEST_F(CalcClPowerTest, QuotesTheWholeTextEvenWithEmbeddedNul) {
    const std::string text("1\0002", 3);
    ExpectCalcError([&] { CalcClPower(text, "1", U'.'); }, "EConvertError",
                    "'" + text + "' is not a valid floating point value", "a text with a NUL");
}

// -3 / (1 - 0.014 * -3), stored.
constexpr double kInitialResult = -0x1.7085a6926d152p+1;

std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

TEST_F(CalcClPowerTest, StoresEachValueOnlyWhenItsStepSucceeds) {
    CalcClPower("-3", "14", U'.');
    EXPECT_EQ(spectaclepower, -3);
    EXPECT_EQ(vd, 14);
    EXPECT_EQ(clpower, kInitialResult);

    EXPECT_THROW(CalcClPower("2", "x", U'.'), EConvertError);  // step 2 fails
    EXPECT_EQ(spectaclepower, 2);
    EXPECT_EQ(vd, 14);
    EXPECT_EQ(clpower, kInitialResult);

    EXPECT_THROW(CalcClPower("1e400", "12", U'.'), EOverflow);  // step 1 overflows: nothing stored
    EXPECT_EQ(spectaclepower, 2);
    EXPECT_EQ(vd, 14);

    EXPECT_THROW(CalcClPower("100", "10", U'.'), EZeroDivide);  // step 3 fails after both stores
    EXPECT_EQ(spectaclepower, 100);
    EXPECT_EQ(vd, 10);
    EXPECT_EQ(clpower, kInitialResult);

    EXPECT_THROW(CalcClPower("1e308", "5e-306", U'.'), EOverflow);  // step 4: 1e308 / 0.5
    EXPECT_EQ(spectaclepower, 1e308);
    EXPECT_EQ(vd, 5e-306);
    EXPECT_EQ(clpower, kInitialResult);
}

TEST_F(CalcClPowerTest, StoresSignedZeroAndUnderflowedValues) {
    CalcClPower("-0", "1e-400", U'.');
    EXPECT_EQ(Bits(spectaclepower), 0x8000000000000000u);
    EXPECT_EQ(Bits(vd), 0u);
    EXPECT_EQ(Bits(clpower), 0x8000000000000000u);

    CalcClPower("4.9406564584124654e-324", "0", U'.');  // the smallest subnormal double
    EXPECT_EQ(Bits(spectaclepower), 1u);
}

TEST_F(CalcClPowerTest, WritesTheExtremesOfTheDoubleRange) {
    EXPECT_EQ(CalcClPower("1.7976931348623157e308", "0", U'.'), "1.79769313486232E308");
    EXPECT_EQ(CalcClPower("-4.9406564584124654e-324", "0", U'.'), "-4.94065645841247E-324");
}

// Expected texts from exact rationals: each step rounded to a 64-bit
// significand (ties to even), 0.001 as the extended constant, the quotient
// rounded to 53 bits and written with 15 significant digits, half up.
TEST(CalcSpectaclePowerTest, UndoesTheForwardConversion) {
    const struct {
        const char* contactLens;
        const char* distance;
        const char* spectacle;
    } cases[] = {
        {"-2.87907869481766", "14", "-3"},  // the forward result of -3 at 14 mm
        {"4.20168067226891", "12", "4"},
        {"-8.92857142857143", "12", "-10"},
        {"11.6279069767442", "14", "10"},
        {"4", "12", "3.81679389312977"},
        {".5", "14", "0.496524329692155"},
        {"0.00001", "14", "9.9999986000002E-6"},
        {"5", "0", "5"},
        {"-0", "14", "0"},
        {"-10", "99", "-1000"},                  // 1 + 0.099 * -10 rounds to exactly 0.01
        {"-10", "100", "-1.84467440737096E20"},  // the denominator rounds to 2^-64, not to 0
        {"-1000", "1", "-1.84467440737096E22"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalcSpectaclePower(c.contactLens, c.distance, U'.'), c.spectacle)
            << c.contactLens << " / " << c.distance;
    }
}

TEST(CalcSpectaclePowerTest, FailsLikeTheForwardConversion) {
    const struct {
        const char* contactLens;
        const char* distance;
        std::string kind;
        std::string message;
    } cases[] = {
        {"-100", "10", "EZeroDivide", "Floating point division by zero"},
        {"-50", "20", "EZeroDivide", "Floating point division by zero"},
        {"1e400", "14", "EOverflow", "Floating point overflow"},
        {"-3", "1e400", "EOverflow", "Floating point overflow"},
        {"abc", "14", "EConvertError", "'abc' is not a valid floating point value"},
        {"-3", " 1,4 ", "EConvertError", "' 1,4 ' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        ExpectCalcError([&] { CalcSpectaclePower(c.contactLens, c.distance, U'.'); }, c.kind, c.message,
                        std::string(c.contactLens) + " / " + c.distance);
    }
}

TEST(CalcSpectaclePowerTest, ReadsAndWritesTheGivenSeparator) {
    EXPECT_EQ(CalcSpectaclePower("-2,87907869481766", "14", U','), "-3");
    EXPECT_EQ(CalcSpectaclePower("4", "12", U','), "3,81679389312977");
    EXPECT_THROW(CalcSpectaclePower("4.5", "12", U','), EConvertError);
}

// The window shows what CalcClPower keeps; the reverse must not disturb it.
TEST(CalcSpectaclePowerTest, LeavesTheKeptValuesAlone) {
    EXPECT_EQ(CalcClPower("-3", "14", U'.'), "-2.87907869481766");
    const double kept[] = {spectaclepower, vd, clpower};
    EXPECT_EQ(CalcSpectaclePower("4", "12", U'.'), "3.81679389312977");
    EXPECT_THROW(CalcSpectaclePower("-100", "10", U'.'), EZeroDivide);
    EXPECT_EQ(spectaclepower, kept[0]);
    EXPECT_EQ(vd, kept[1]);
    EXPECT_EQ(clpower, kept[2]);
}

}  // namespace
}  // namespace vertexcalc
