// SPDX-License-Identifier: MIT
// The clinic's conversions: back to the spectacle plane, toric prescriptions,
// rounding to a step and the conversion chart.
//
// Expected numbers were computed apart from this program, with exact
// rationals: each extended step rounded to a 64-bit significand (ties to
// even, 0.001 as the extended constant), stored values to 53 bits, rounded
// powers as the lens of tests/optics/lens_rounding_model.py (the decimal step
// exact), and texts with 15 significant digits rounded half up.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "cli/run.h"
#include "run_outcome.h"
#include "scoped_locale_environment.h"

namespace vertexcalc::cli {
namespace {

class ClinicOptionsTest : public ::testing::Test {
    ScopedLocaleEnvironment environment_{"C"};
};

struct Case {
    std::vector<std::string_view> args;
    std::string out;
};

TEST_F(ClinicOptionsTest, ConvertsOnePrescription) {
    const Case cases[] = {
        {{"--to-spectacle", "-2.87907869481766", "14"}, "-3\n"},
        {{"--to-spectacle", "4", "12"}, "3.81679389312977\n"},
        {{"--separator", ",", "--to-spectacle", "4,20168067226891", "12"}, "4\n"},
        {{"-3", "14", "--step", "0.25"},
         "-2.87907869481766\nRounded to 0.25: -3.00 DS\nError: -0.120921305182342\n"
         "Expected over-refraction at 14 mm: +0.12 DS\n"},
        {{"2.125", "0", "--step", "0.25"},
         "2.125\nRounded to 0.25: +2.25 DS\nError: 0.125\nExpected over-refraction at 0 mm: -0.12 "
         "DS\n"},  // toward
                   // plus
        {{"-2.125", "0", "--step", "0.25"},
         "-2.125\nRounded to 0.25: -2.00 DS\nError: 0.125\nExpected over-refraction at 0 mm: -0.12 "
         "DS\n"},
        {{"--separator", ",", "-3", "14", "--step", "0,25"},
         "-2,87907869481766\nRounded to 0,25: -3,00 DS\nError: -0,120921305182342\n"
         "Expected over-refraction at 14 mm: +0,12 DS\n"},
        // Toric: -5 -2 x 180 has meridians -5 and -7.
        // Toric: -5 -2 x 180 has meridians -5 and -7; the SE is their converted mean.
        {{"-5", "12", "--cyl", "-2", "--axis", "180"},
         "-4.71698113207547 -1.74058344357028 x 180\nSE: -5.58727285386061\n"},
        {{"-5", "12", "--cyl", "-2", "--axis", "180", "--plus-cyl"},
         "-6.45756457564576 1.74058344357028 x 090\nSE: -5.58727285386061\n"},
        {{"-7", "12", "--cyl", "2", "--axis", "90"},
         "-6.45756457564576 1.74058344357028 x 090\nSE: -5.58727285386061\n"},
        {{"-7", "12", "--cyl", "2", "--axis", "90", "--minus-cyl"},
         "-4.71698113207547 -1.74058344357028 x 180\nSE: -5.58727285386061\n"},
        {{"6", "12", "--cyl", "1.5", "--axis", "045", "--minus-cyl"},
         "8.24175824175824 -1.77624100037893 x 135\nSE: 7.35363774156878\n"},
        // No cylinder: a sphere, whatever the axis.
        {{"-3", "14", "--cyl", "0", "--axis", "0"}, "-2.87907869481766 DS\nSE: -2.87907869481766\n"},
        {{"-3", "14", "--cyl", "0", "--axis", "9e1"}, "-2.87907869481766 DS\nSE: -2.87907869481766\n"},
        // Rounded once in minus form, -4.75 -1.75 x 180, then transposed.
        {{"-5", "12", "--cyl", "-2", "--axis", "180", "--plus-cyl", "--step", "0.25"},
         "-6.45756457564576 1.74058344357028 x 090\n"
         "SE: -5.58727285386061\n"
         "Rounded to 0.25: -6.50 +1.75 x 090\n"
         "Meridian 90: -6.45756457564576 to -6.50, error -0.0424354243542435\n"
         "Meridian 180: -4.71698113207547 to -4.75, error -0.033018867924528\n"
         "Expected over-refraction at 12 mm: +0.03 +0.01 x 180\n"},
        // The cylinder rounds from its exact -3.08...; the rounded meridians
        // -22 and -25.25 would give -3.25.
        {{"-30", "12", "--cyl", "-6", "--axis", "180", "--step", "0.25"},
         "-22.0588235294118 -3.08084127505751 x 180\n"
         "SE: -23.5992441669405\n"
         "Rounded to 0.25: -22.00 -3.00 x 180\n"
         "Meridian 180: -22.0588235294118 to -22.00, error 0.0588235294117645\n"
         "Meridian 90: -25.1396648044693 to -25.00, error 0.139664804469273\n"
         "Expected over-refraction at 12 mm: -0.06 -0.08 x 180\n"},
        {{"--to-spectacle", "-4.71698113207547", "12", "--cyl", "-1.74058344357028", "--axis", "180"},
         "-5 -1.99999999999999 x 180\nSE: -6\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunWith(c.args), (RunOutcome{c.out, "", kExitSuccess})) << c.out;
    }
}

TEST_F(ClinicOptionsTest, CalculationFailuresExitWithOne) {
    const struct {
        std::vector<std::string_view> args;
        std::string err;
    } cases[] = {
        {{"--to-spectacle", "-100", "10"}, "Floating point division by zero.\n"},
        {{"--to-spectacle", "1e400", "14"}, "Floating point overflow.\n"},
        {{"--to-spectacle", "abc", "14"}, "'abc' is not a valid floating point value.\n"},
        {{"-3", "10", "--cyl", "103", "--axis", "5"}, "Floating point division by zero.\n"},  // meridian 100
        {{"1e308", "14", "--cyl", "1e308", "--axis", "5"}, "Floating point overflow.\n"},
        {{"abc", "14", "--cyl", "1", "--axis", "5"}, "'abc' is not a valid floating point value.\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunWith(c.args), (RunOutcome{"", "clpower: " + c.err, kExitFailure})) << c.err;
    }
}

TEST_F(ClinicOptionsTest, BadOptionValuesAreUsageErrorsNamingTheOption) {
    const std::string usage = std::string(Synopsis()) + "Try 'clpower --help' for more information.\n";
    const struct {
        std::vector<std::string_view> args;
        std::string problem;
    } cases[] = {
        {{"-3", "14", "--cyl", "1", "--axis", "200"},
         "--axis must be a whole number of degrees from 0 to 180, not '200'"},
        {{"-3", "14", "--cyl", "1", "--axis", "-1"},
         "--axis must be a whole number of degrees from 0 to 180, not '-1'"},
        {{"-3", "14", "--cyl", "1", "--axis", "12.5"},
         "--axis must be a whole number of degrees from 0 to 180, not '12.5'"},
        {{"-3", "14", "--cyl", "1", "--axis", "x"},
         "--axis must be a whole number of degrees from 0 to 180, not 'x'"},
        {{"-3", "14", "--cyl", "abc", "--axis", "90"}, "--cyl: 'abc' is not a valid floating point value"},
        {{"-3", "14", "--cyl", "1e400", "--axis", "90"}, "--cyl: Floating point overflow"},
        {{"-3", "14", "--step", "0"}, "--step must be above 0, not '0'"},
        {{"-3", "14", "--step", "-0"}, "--step must be above 0, not '-0'"},
        {{"-3", "14", "--step", "-0.25"}, "--step must be above 0, not '-0.25'"},
        {{"-3", "14", "--step", "1e-400"}, "--step: '1e-400' has more than 6 decimals"},
        {{"-3", "14", "--step", "1e308"}, "--step: '1e308' is beyond 1000000"},
        {{"-3", "14", "--step", "abc"}, "--step: 'abc' is not a valid floating point value"},
        {{"--separator", ",", "-3", "14", "--step", "0.25"},
         "--step: '0.25' is not a valid floating point value"},
        // A bad option is reported before the calculation runs into its own error.
        {{"abc", "14", "--step", "0"}, "--step must be above 0, not '0'"},
        {{"-3", "14", "--cyl", "1"}, "--cyl needs --axis"},
        {{"-3", "14", "--cyl", "--axis", "90"}, "option '--cyl' needs a value, not the option '--axis'"},
        {{"-3", "14", "--cyl", "-1", "--axis", "--minus-cyl"},
         "option '--axis' needs a value, not the option '--minus-cyl'"},
        {{"-3", "14", "--cyl", "1", "--axis", "90", "--cyl", "2"}, "--cyl is given twice"},
        {{"-3", "14", "--step", "0.25", "--step", "0.5"}, "--step is given twice"},
        {{"-3", "14", "--cyl", "1", "--axis", "90", "--minus-cyl", "--plus-cyl"},
         "--plus-cyl does not go with --minus-cyl"},
        {{"-3", "14", "--cyl", "1", "--axis", "90", "--plus-cyl", "--plus-cyl"}, "--plus-cyl is given twice"},
        {{"--table", "-1", "1", "0.25", "12", "--csv", "--csv"}, "--csv is given twice"},
        {{"-3", "14", "--axis", "1"}, "--axis needs --cyl"},
        {{"-3", "14", "--minus-cyl"}, "--minus-cyl needs --cyl"},
        {{"-3", "14", "--plus-cyl"}, "--plus-cyl needs --cyl"},
        {{"-3", "14", "--csv"}, "--csv needs --table"},
        {{"-3", "14", "--csv-semicolon"}, "--csv-semicolon needs --table"},
        {{"--table", "-1", "1", "0.25", "12", "--csv", "--csv-semicolon"},
         "--csv-semicolon does not go with --csv"},
        {{"--batch", "--step", "0.25"}, "--step does not go with --batch"},
        {{"--batch", "--cyl", "1", "--axis", "1"}, "--cyl does not go with --batch"},
        {{"--table", "-1", "1", "0.25", "12", "--cyl", "1", "--axis", "1"}, "--cyl does not go with --table"},
        {{"--table", "-1", "1", "0.25", "12", "--plus-cyl"}, "--plus-cyl does not go with --table"},
        {{"--to-spectacle"}, "missing CONTACT and VD"},
        {{"--table"}, "missing FROM, TO, STEP and VD"},
        {{"--table", "-1", "1", "0.25"}, "missing VD"},
        {{"--table", "-1", "1", "0.25", "12", "5"}, "unexpected argument '5'"},
        {{"--table", "-1", "1", "0", "12"}, "--table STEP must be above 0, not '0'"},
        {{"--table", "-1", "1", "-0.25", "12"}, "--table STEP must be above 0, not '-0.25'"},
        {{"--table", "10000", "0", "1", "12"}, "--table gives more than 10000 rows"},
        {{"--table", "0", "1e9", "1", "12"}, "--table TO: '1e9' is beyond 1000000"},
        {{"--table", "0", "10000", "1", "12"}, "--table gives more than 10000 rows"},
        {{"--table", "-1e308", "1e308", "5e-324", "12"}, "--table FROM: '-1e308' is beyond 1000000"},
        {{"--table", "a", "1", "0.25", "12"}, "--table FROM: 'a' is not a valid floating point value"},
        {{"--table", "-1", "1e400", "0.25", "12"}, "--table TO: '1e400' is beyond 1000000"},
        {{"--table", "-1", "1", "x", "12"}, "--table STEP: 'x' is not a valid floating point value"},
        {{"--table", "-1", "1", "0.25", "12 mm"}, "--table VD: '12 mm' is not a valid floating point value"},
        {{"--table", "-1", "1", "0.25", "12", "--step", "0"}, "--step must be above 0, not '0'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunWith(c.args), (RunOutcome{"", "clpower: " + c.problem + "\n" + usage, kExitUsage}))
            << c.problem;
    }
}

TEST_F(ClinicOptionsTest, PrintsTheChart) {
    const Case cases[] = {
        {{"--table", "-1", "0", "0.5", "12"},
         "Vertex distance: 12 mm\n"
         "\n"
         "Spectacle        Contact lens\n"
         "       -1  -0.988142292490119\n"
         "     -0.5  -0.497017892644135\n"
         "        0                   0\n"},
        {{"--table", "-1", "-0.5", "0.25", "12", "--step", "0.25", "--to-spectacle"},
         "Vertex distance: 12 mm\n"
         "\n"
         "Contact lens           Spectacle  Rounded to 0.25\n"
         "          -1   -1.01214574898785            -1.00\n"
         "       -0.75  -0.756811301715439            -0.75\n"
         "        -0.5  -0.503018108651911            -0.50\n"},
        // Columns count characters: U+066B takes two bytes.
        {{"--separator", "\u066B", "--table", "0", "0\u066B5", "0\u066B5", "12"},
         "Vertex distance: 12 mm\n"
         "\n"
         "Spectacle       Contact lens\n"
         "        0                  0\n"
         "      0\u066B5  0\u066B503018108651911\n"},
        {{"--table", "0", "0.2", "0.1", "12", "--csv", "--step", "0.25"},
         "Spectacle,Contact lens,Rounded to 0.25\n"
         "0,0,0.00\n"
         "0.1,0.100120144173008,0.00\n"
         "0.2,0.200481154771452,+0.25\n"},
        {{"--table", "0", "0,2", "0,1", "12", "--csv", "--step", "0,25", "--separator", ","},
         "Spectacle,Contact lens,\"Rounded to 0,25\"\n"
         "0,0,\"0,00\"\n"
         "\"0,1\",\"0,100120144173008\",\"0,00\"\n"
         "\"0,2\",\"0,200481154771452\",\"+0,25\"\n"},
        // 3 * 0.1 is 0.30000000000000004, a hair above the double 0.3, and still a row.
        {{"--table", "0.2", "0.3", "0.1", "12", "--csv"},
         "Spectacle,Contact lens\n"
         "0.2,0.200481154771452\n"
         "0.3,0.301083902047371\n"},
        {{"--table", "5", "5", "1", "0", "--csv"}, "Spectacle,Contact lens\n5,5\n"},
        // A FROM above TO charts downwards, ending short of TO as upwards.
        {{"--table", "0", "-1.2", "0.5", "12", "--csv"},
         "Spectacle,Contact lens\n"
         "0,0\n"
         "-0.5,-0.497017892644135\n"
         "-1,-0.988142292490119\n"},
        // Semicolons after a byte-order mark: a decimal comma stays bare, a ";" is quoted.
        {{"--table", "0", "0,2", "0,1", "12", "--csv-semicolon", "--step", "0,25", "--separator", ","},
         "\xEF\xBB\xBFSpectacle;Contact lens;Rounded to 0,25\n"
         "0;0;0,00\n"
         "0,1;0,100120144173008;0,00\n"
         "0,2;0,200481154771452;+0,25\n"},
        {{"--table", "0;5", "0", "0;5", "12", "--csv-semicolon", "--separator", ";"},
         "\xEF\xBB\xBFSpectacle;Contact lens\n\"0;5\";\"0;503018108651911\"\n0;0\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunWith(c.args), (RunOutcome{c.out, "", kExitSuccess})) << c.out;
    }
}

// A slack of a millionth of a step let the chart print a row for 1 here.
TEST_F(ClinicOptionsTest, StepSlackPrintedARowBeyondTo) {
    EXPECT_EQ(RunWith({"--table", "0", "0.999999", "1", "12", "--csv"}),
              (RunOutcome{"Spectacle,Contact lens\n0,0\n", "", kExitSuccess}));
}

TEST_F(ClinicOptionsTest, ChartRowThatFailsShowsItsErrorAndTheChartGoesOn) {
    EXPECT_EQ(RunWith({"--table", "95", "105", "5", "10", "--step", "0.25"}),
              (RunOutcome{"Vertex distance: 10 mm\n"
                          "\n"
                          "Spectacle                      Contact lens  Rounded to 0.25\n"
                          "       95                              1900         +1900.00\n"
                          "      100  Floating point division by zero.\n"
                          "      105                             -2100         -2100.00\n",
                          "", kExitFailure}));
}

TEST_F(ClinicOptionsTest, LongestChartIsWhole) {
    const RunOutcome outcome = RunWith({"--table", "-20", "2479.75", "0.25", "12", "--csv"});
    EXPECT_EQ(outcome.status, kExitSuccess);
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 10'001);  // heading and 10000 rows
    EXPECT_TRUE(outcome.out.ends_with("\n2479.75,-86.2311784956706\n"))
        << outcome.out.substr(outcome.out.size() - 60);
}

TEST_F(ClinicOptionsTest, BatchConvertsBackToTheSpectaclePlane) {
    EXPECT_EQ(RunWith({"--batch", "--to-spectacle"}, "-2.87907869481766\t14\n-100\t10\n"),
              (RunOutcome{"-3\nerror\tEZeroDivide\tFloating point division by zero.\n", "", kExitFailure}));
}

}  // namespace
}  // namespace vertexcalc::cli
