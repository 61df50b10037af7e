// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "calc/numbers/calc_error.h"
#include "calc/requests/calc_cl_power.h"

namespace vertexcalc {
namespace {

// Expected texts from exact rationals: each step rounded to a 64-bit
// significand (ties to even), 0.001 as the extended constant, the quotient
// rounded to 53 bits and written with 15 significant digits, half up.
TEST(ReverseConversionTest, UndoesTheForwardConversion) {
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

TEST(ReverseConversionTest, FailsLikeTheForwardConversion) {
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
        try {
            CalcSpectaclePower(c.contactLens, c.distance, U'.');
            ADD_FAILURE() << c.contactLens << " / " << c.distance << " did not fail";
        } catch (const CalcError& error) {
            EXPECT_EQ(error.Kind(), c.kind) << c.contactLens << " / " << c.distance;
            EXPECT_EQ(error.Message(), c.message) << c.contactLens << " / " << c.distance;
        }
    }
}

TEST(ReverseConversionTest, ReadsAndWritesTheGivenSeparator) {
    EXPECT_EQ(CalcSpectaclePower("-2,87907869481766", "14", U','), "-3");
    EXPECT_EQ(CalcSpectaclePower("4", "12", U','), "3,81679389312977");
    EXPECT_THROW(CalcSpectaclePower("4.5", "12", U','), EConvertError);
}

// The window shows what CalcClPower keeps; the reverse must not disturb it.
TEST(ReverseConversionTest, LeavesTheKeptValuesAlone) {
    EXPECT_EQ(CalcClPower("-3", "14", U'.'), "-2.87907869481766");
    const double kept[] = {spectaclepower, vd, clpower};
    EXPECT_EQ(CalcSpectaclePower("4", "12", U'.'), "3.81679389312977");
    EXPECT_THROW(CalcSpectaclePower("-100", "10", U'.'), EZeroDivide);
    EXPECT_EQ(spectaclepower, kept[0]);
    EXPECT_EQ(vd, kept[1]);
    EXPECT_EQ(clpower, kept[2]);
}

TEST(ReverseConversionTest, ConvertPowerTakesTheDirection) {
    EXPECT_EQ(ConvertPower(-3, 14, VertexDirection::ToContactLens), -0x1.7085a6926d152p+1);
    EXPECT_EQ(ConvertPower(-0x1.7085a6926d152p+1, 14, VertexDirection::ToSpectacle), -3);
    EXPECT_THROW(ConvertPower(100, 10, VertexDirection::ToContactLens), EZeroDivide);
    EXPECT_THROW(ConvertPower(-100, 10, VertexDirection::ToSpectacle), EZeroDivide);
}

}  // namespace
}  // namespace vertexcalc
