// SPDX-License-Identifier: MIT
// clpower's lens rounding, over-refraction and keratometry through Run.
//
// The rounded lenses follow tests/optics/lens_rounding_model.py (exact
// rationals); the over-refraction cases are those of over_refraction_test.cpp.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "calc/optics/schedule_reader.h"
#include "cli/options.h"
#include "cli/run.h"
#include "run_outcome.h"
#include "scoped_locale_environment.h"

namespace vertexcalc::cli {
namespace {

class ClinicRoundingTest : public ::testing::Test {
protected:
    // Each test writes its files in a directory of its own: tests run in parallel.
    ClinicRoundingTest() {
        std::string pattern = ::testing::TempDir() + "clinic_rounding_XXXXXX";
        directory_ = mkdtemp(pattern.data()) == nullptr ? ::testing::TempDir() : pattern + "/";
        std::ofstream(Path("bad.json")) << R"({"spheres": [{"from": -6, "to": 6, "step": 0}]})";
        std::ofstream(Path("big.json")) << std::string(kMaxScheduleBytes + 1, ' ');
        std::ofstream(Path("mine.json"))
            << R"({"name": "mine", "spheres": [{"from": 0, "to": 1, "step": 0.1}]})";
        std::ofstream(Path("hostile.json"))
            << R"({"name": "\u001b[2J\u001b]0;pwned\u0007X\nRounded to fake: +1.00 DS", "spheres": [0]})";
    }
    ~ClinicRoundingTest() override {
        std::error_code ignored;
        for (const char* name : {"bad.json", "big.json", "mine.json", "hostile.json"}) {
            std::filesystem::remove(Path(name), ignored);
        }
        std::filesystem::remove(directory_, ignored);  // only when empty: never TempDir() itself
    }

    std::string Path(std::string_view name) const { return directory_ + std::string(name); }

private:
    ScopedLocaleEnvironment environment_{"C"};
    std::string directory_;
};

struct Case {
    std::vector<std::string_view> args;
    std::string out;
};

TEST_F(ClinicRoundingTest, RoundsConvertsAndMeasures) {
    const Case cases[] = {
        // A step read into a binary double put 0.25 on 0.2: the step is an exact decimal.
        {{"0.25", "0", "--step", "0.1"},
         "0.25\n"
         "Rounded to 0.1: +0.30 DS\n"
         "Error: 0.05\n"
         "Expected over-refraction at 0 mm: -0.05 DS\n"},
        // +10 at 12 mm is beyond the soft range: flagged, never clipped silently.
        // The +3.36 left at the cornea is found as +3.23 in the trial frame.
        {{"10", "12", "--schedule", "soft"},
         "11.3636363636364\n"
         "Rounded to soft: +8.00 DS (outside the schedule: nearest is +8.00)\n"
         "Error: -3.36363636363636\n"
         "Expected over-refraction at 12 mm: +3.23 DS\n"},
        {{"-13", "0", "--schedule", "soft", "--unicode"},
         "−13\n"
         "Rounded to soft: −12.00 DS (outside the schedule: nearest is −12.00)\n"
         "Error: 1\n"
         "Expected over-refraction at 0 mm: −1.00 DS\n"},
        // Half the smallest cylinder: a sphere at the rounded spherical equivalent.
        {{"-2", "0", "--cyl", "-0.375", "--axis", "93", "--schedule", "soft-toric"},
         "-2 -0.375 x 093\n"
         "SE: -2.1875\n"
         "Rounded to soft-toric: -2.25 DS\n"
         "Meridian 93: -2 to -2.25, error -0.25\n"
         "Meridian 3: -2.375 to -2.25, error 0.125\n"
         "Expected over-refraction at 0 mm: +0.25 -0.37 x 093\n"},
        {{"-3.2", "0", "--cyl", "-2.9", "--axis", "180", "--schedule", "soft-toric"},
         "-3.2 -2.9 x 180\n"
         "SE: -4.65\n"
         "Rounded to soft-toric: -3.25 -2.25 x 180 (outside the schedule: nearest cylinder is -2.25)\n"
         "Meridian 180: -3.2 to -3.25, error -0.0499999999999998\n"
         "Meridian 90: -6.1 to -5.50, error 0.6\n"
         "Expected over-refraction at 0 mm: +0.05 -0.65 x 180\n"},
        // The sphere moves by (C - C')/2 = -0.325 before it is rounded.
        {{"-3.2", "0", "--cyl", "-2.9", "--axis", "180", "--schedule", "soft-toric", "--keep-se"},
         "-3.2 -2.9 x 180\n"
         "SE: -4.65\n"
         "Rounded to soft-toric: -3.50 -2.25 x 180 (outside the schedule: nearest cylinder is -2.25)\n"
         "Meridian 180: -3.2 to -3.50, error -0.3\n"
         "Meridian 90: -6.1 to -5.75, error 0.35\n"
         "Expected over-refraction at 0 mm: +0.30 -0.65 x 180\n"},
        {{"-3", "0", "--cyl", "-1", "--axis", "90", "--schedule", "soft"},
         "-3 -1 x 090\n"
         "SE: -3.5\n"
         "Rounded to soft: -3.50 DS (outside the schedule: spherical lenses only)\n"
         "Meridian 90: -3 to -3.50, error -0.5\n"
         "Meridian 180: -4 to -3.50, error 0.5\n"
         "Expected over-refraction at 0 mm: +0.50 -1.00 x 090\n"},
        {{"-30", "0", "--cyl", "-9.5", "--axis", "37", "--schedule", "gp"},
         "-30 -9.5 x 037\n"
         "SE: -34.75\n"
         "Rounded to gp: -25.00 -9.50 x 037 (outside the schedule: nearest sphere is -25.00)\n"
         "Meridian 37: -30 to -25.00, error 5\n"
         "Meridian 127: -39.5 to -34.50, error 5\n"
         "Expected over-refraction at 0 mm: -5.00 DS\n"},
        // The axis halfway between 10 and 20 goes to the larger.
        {{"-4", "12", "--cyl", "-1.5", "--axis", "15", "--schedule", "soft-toric", "--unicode"},
         "−3.81679389312977 −1.34268077854002 × 015\n"
         "SE: −4.48813428239978\n"
         "Rounded to soft-toric: −3.75 −1.25 × 020\n"
         "Meridian 15: −3.81679389312977 to −3.759, error 0.0572987387624012\n"
         "Meridian 105: −5.15947467166979 to −4.991, error 0.168969826037164\n"
         "Expected over-refraction at 12 mm: +0.01 −0.24 × 164\n"},
        // A trial lens at the prescribed axis that settles 10° to the examiner's
        // left needs the order turned back: left add, x 010. The order sits on
        // the eye's axis, so the residual, taken where it sits, is at 090 (the
        // rounding's powers alone) whichever way it turned, not at the order's
        // axis plus 90.
        {{"-3", "12", "--cyl", "-1.25", "--axis", "180", "--rotation", "10L", "--schedule", "soft-toric"},
         "-2.8957528957529 -1.14801494439934 x 010\n"
         "Rotation 10L as seen facing the patient: the trial lens sits at 170, order 010\n"
         "SE: -3.46976036795257\n"
         "Rounded to soft-toric: -3.00 -1.25 x 010\n"
         "Meridian 10: -2.8957528957529 to -3.00, error -0.104247104247104\n"
         "Meridian 100: -4.04376784015224 to -4.25, error -0.206232159847764\n"
         "Expected over-refraction at 12 mm: +0.21 -0.10 x 090\n"},
        {{"-3", "12", "--cyl", "-1.25", "--axis", "180", "--rotation", "R 10", "--schedule", "soft-toric"},
         "-2.8957528957529 -1.14801494439934 x 170\n"
         "Rotation 10R as seen facing the patient: the trial lens sits at 010, order 170\n"
         "SE: -3.46976036795257\n"
         "Rounded to soft-toric: -3.00 -1.25 x 170\n"
         "Meridian 170: -2.8957528957529 to -3.00, error -0.104247104247104\n"
         "Meridian 80: -4.04376784015224 to -4.25, error -0.206232159847764\n"
         "Expected over-refraction at 12 mm: +0.21 -0.10 x 090\n"},
        // Machine output reads "." whatever the separator. The residual is
        // measured in the trial frame at 14 mm: +0.120921 at the cornea is
        // +0.120717 there (tests/optics/clinic_model.py, measured_over_refraction).
        {{"--separator", ",", "-3", "14", "--step", "0,25", "--json"},
         "{\"exact\":{\"sphere\":-2.87907869481766,\"cylinder\":0,\"axis\":null},\"rounded\":{\"sphere\":-3."
         "00,\"cylinder\":0.00,\"axis\":null,\"text\":\"-3.00 "
         "DS\"},\"meridians\":[{\"angle\":null,\"exact\":-2.87907869481766,\"rounded\":-3,\"error\":-0."
         "120921305182342}],\"se\":-2.87907869481766,\"in_schedule\":true,\"outside\":[],\"schedule\":\"0."
         "25\",\"residual\":{\"sphere\":0.120716943676923,\"cylinder\":0,\"axis\":null,\"text\":\"+0.12 "
         "DS\",\"vertex_distance\":14},\"rotation\":null,\"warnings\":[]}\n"},
        {{"-8", "14", "--to-vd", "10"}, "-7.75193798449612\n"},
        {{"-5", "12", "--cyl", "-2", "--axis", "180", "--to-vd", "10"},
         "-4.95049504950495 -1.95285800769426 x 180\n"
         "SE: -5.92692405335208\n"},
        {{"over-refraction", "--lens", "-2", "-1.25", "180", "--over", "0.5", "-0.5", "90"},
         "-2 -0.75 x 180\n"
         "SE: -2.375\n"},
        // IACLE Contact Lens Course, module 3, appendix B (Williams): a 10° clockwise
        // turn, to the examiner's left, of a -1.00 x 180 lens over-refracts at
        // +0.17 -0.35 x 040; left add orders x 010. The order sits at 180, and
        // its residual (the rounded cylinder's) on the eye at 090.
        {{"over-refraction", "--lens", "0", "-1", "180", "--over", "0.17", "-0.35", "40", "--rotation", "10L",
          "--schedule", "soft-toric"},
         "-0.00476348703009772 -1.0004730259398 x 010\n"
         "Rotation 10L as seen facing the patient: the trial lens sits at 170, order 010\n"
         "SE: -0.505\n"
         "Rounded to soft-toric: plano -1.25 x 010\n"
         "Meridian 10: -0.00476348703009772 to 0.00, error 0.0047612737205065\n"
         "Meridian 100: -1.0052365129699 to -1.25, error -0.244761273720507\n"
         "Expected over-refraction at 0 mm: +0.24 -0.25 x 090\n"},
        {{"over-refraction", "--lens", "-2", "-1.25", "180", "--over", "0.5", "-0.5", "90", "--plus-cyl",
          "--step", "0.25"},
         "-2.75 0.75 x 090\n"
         "SE: -2.375\n"
         "Rounded to 0.25: -2.75 +0.75 x 090\n"
         "Meridian 90: -2.75 to -2.75, error 0\n"
         "Meridian 180: -2 to -2.00, error 0\n"
         "Expected over-refraction at 0 mm: 0.00 DS\n"},
        {{"keratometry", "7.80"}, "43.2692307692308 D (43.27 D)\n"},
        {{"keratometry", "--index", "1.332", "7.80"}, "42.5641025641026 D (42.56 D)\n"},
        {{"keratometry", "--dioptres", "43.25"}, "7.80346820809249 mm (7.80 mm)\n"},
        {{"keratometry", "7.80", "7.50"},
         "43.2692307692308 D (43.27 D) at 180\n"
         "45 D (45.00 D) at 90\n"
         "Corneal astigmatism: -1.73076923076923 x 180 (-1.73 x 180)\n"},
        {{"keratometry", "7.50", "7.80", "--meridians", "90", "0"},
         "45 D (45.00 D) at 90\n"
         "43.2692307692308 D (43.27 D) at 180\n"
         "Corneal astigmatism: -1.73076923076923 x 180 (-1.73 x 180)\n"},
        {{"-3", "14", "--json"},
         "{\"exact\":{\"sphere\":-2.87907869481766,\"cylinder\":0,\"axis\":null},\"rounded\":null,"
         "\"meridians\":[{\"angle\":null,\"exact\":-2.87907869481766,\"rounded\":null,\"error\":null}],"
         "\"se\":-2.87907869481766,\"in_schedule\":null,\"outside\":[],\"schedule\":null,\"residual\":null,"
         "\"rotation\":null,\"warnings\":[]}\n"},
        {{"-9", "12", "--cyl", "-2", "--axis", "180", "--schedule", "quarter", "--json"},
         "{\"exact\":{\"sphere\":-8.12274368231047,\"cylinder\":-1.59457080532204,\"axis\":180},\"rounded\":{"
         "\"sphere\":-8.00,\"cylinder\":-1.50,\"axis\":180,\"text\":\"-8.00 -1.50 x "
         "180\"},\"meridians\":[{\"angle\":180,\"exact\":-8.12274368231047,\"rounded\":-8,\"error\":0."
         "122743682310469},{\"angle\":90,\"exact\":-9.71731448763251,\"rounded\":-9.5,\"error\":0."
         "217314487632509}],\"se\":-8.92002908497149,\"in_schedule\":true,\"outside\":[],\"schedule\":"
         "\"quarter\",\"residual\":{\"sphere\":-0.122924741134957,\"cylinder\":-0.0949579352437265,\"axis\":"
         "180,\"text\":\"-0.12 -0.09 x 180\",\"vertex_distance\":12},\"rotation\":null,\"warnings\":[]}\n"},
        // The same lens as --minus-cyl, transposed.
        {{"-9", "12", "--cyl", "-2", "--axis", "180", "--schedule", "quarter", "--plus-cyl", "--json",
          "--unicode"},
         "{\"exact\":{\"sphere\":-9.71731448763251,\"cylinder\":1.59457080532204,\"axis\":90},\"rounded\":{"
         "\"sphere\":-9.50,\"cylinder\":1.50,\"axis\":90,\"text\":\"−9.50 +1.50 × "
         "090\"},\"meridians\":[{\"angle\":90,\"exact\":-9.71731448763251,\"rounded\":-9.5,\"error\":0."
         "217314487632509},{\"angle\":180,\"exact\":-8.12274368231047,\"rounded\":-8,\"error\":0."
         "122743682310469}],\"se\":-8.92002908497149,\"in_schedule\":true,\"outside\":[],\"schedule\":"
         "\"quarter\",\"residual\":{\"sphere\":-0.217882676378683,\"cylinder\":0.0949579352437265,\"axis\":"
         "90,\"text\":\"−0.22 +0.09 × 090\",\"vertex_distance\":12},\"rotation\":null,\"warnings\":[]}\n"},
        // --unicode writes its minus sign in every column of a row.
        {{"--table", "-8", "-7", "1", "12", "--schedule", "soft", "--unicode"},
         "Vertex distance: 12 mm\n"
         "\n"
         "Spectacle       Contact lens  Rounded to soft\n"
         "       −8   −7.2992700729927            −7.50\n"
         "       −7  −6.45756457564576            −6.50\n"},
        // -8 at 12 mm orders -7.50, a lens the soft range has.
        {{"--table", "-8", "-6", "1", "12", "--schedule", "soft"},
         "Vertex distance: 12 mm\n"
         "\n"
         "Spectacle       Contact lens  Rounded to soft\n"
         "       -8   -7.2992700729927            -7.50\n"
         "       -7  -6.45756457564576            -6.50\n"
         "       -6  -5.59701492537313            -5.50\n"},
        {{"--table", "7", "9", "1", "12", "--schedule", "soft", "--csv"},
         "Spectacle,Contact lens,Rounded to soft\n"
         "7,7.64192139737991,+7.50\n"
         "8,8.84955752212389,+8.00 outside\n"
         "9,10.0896860986547,+8.00 outside\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunWith(c.args), (RunOutcome{c.out, "", kExitSuccess})) << c.args.front();
    }
}

TEST_F(ClinicRoundingTest, ReadsScheduleFiles) {
    const std::string mine = Path("mine.json");
    EXPECT_EQ(
        RunWith({"0.25", "0", "--schedule", mine}),
        (RunOutcome{
            "0.25\nRounded to mine: +0.30 DS\nError: 0.05\nExpected over-refraction at 0 mm: -0.05 DS\n", "",
            kExitSuccess}));
}

// A schedule's name reached the terminal raw: it cleared the screen, retitled
// the window and forged a line of output.
TEST_F(ClinicRoundingTest, ScheduleNameIsEscapedLikeEveryUserText) {
    const RunOutcome outcome = RunWith({"0", "0", "--schedule", Path("hostile.json")});
    EXPECT_EQ(outcome.out,
              "0\nRounded to \\x1b[2J\\x1b]0;pwned\\x07X\\nRounded to fake: +1.00 DS: plano\nError: 0\n"
              "Expected over-refraction at 0 mm: 0.00 DS\n");
}

TEST_F(ClinicRoundingTest, BadInputIsAUsageErrorWithNothingOnStandardOutput) {
    const std::string usage = std::string(Synopsis()) + "Try 'clpower --help' for more information.\n";
    const std::string bad = Path("bad.json");
    const std::string big = Path("big.json");
    const std::string missing = Path("missing.json");
    const struct {
        std::vector<std::string_view> args;
        std::string problem;
    } cases[] = {
        {{"-3", "14", "--schedule", bad}, "--schedule: " + bad + ":1:44: the step must be above 0"},
        {{"-3", "14", "--schedule", missing},
         "--schedule: cannot read '" + missing + "': No such file or directory"},
        {{"-3", "14", "--schedule", big},
         "--schedule: " + big + ": larger than 1 MB, more than any lens table needs"},
        {{"over-refraction", "--lens", "-2", "-1", "180", "--over", "0", "0", "90", "--rotation", "15"},
         "--rotation must be whole degrees from 0 to 90 and L or R, as 15L, 15 L or L15 (R alike), not '15'"},
        {{"over-refraction", "--lens", "-2", "-1", "180", "--over", "0", "0", "90", "--rotation", "95L"},
         "--rotation must be whole degrees from 0 to 90 and L or R, as 15L, 15 L or L15 (R alike), not "
         "'95L'"},
        {{"-3", "12", "--cyl", "-1", "--axis", "180", "--rotation", "10X"},
         "--rotation must be whole degrees from 0 to 90 and L or R, as 15L, 15 L or L15 (R alike), not "
         "'10X'"},
        {{"-3", "12", "--rotation", "10L"}, "--rotation needs --cyl"},
        // No eye has a negative vertex distance or corneal radius.
        {{"-3", "-12", "--schedule", "soft"}, "VD must not be negative, not '-12'"},
        {{"-3", "-12", "--cyl", "-1", "--axis", "90"}, "VD must not be negative, not '-12'"},
        {{"--to-spectacle", "-3", "-12", "--step", "0.25"}, "VD must not be negative, not '-12'"},
        {{"-3", "12", "--to-vd", "-1"}, "--to-vd must not be negative, not '-1'"},
        {{"over-refraction", "--lens", "-2", "-1", "90", "--over", "0", "0", "90", "--vd", "-12"},
         "--vd must not be negative, not '-12'"},
        {{"--table", "-1", "1", "1", "-12"}, "--table VD must not be negative, not '-12'"},
        {{"keratometry", "-7.8"}, "RADIUS must not be negative, not '-7.8'"},
        {{"keratometry", "7.8", "-7.5"}, "RADIUS2 must not be negative, not '-7.5'"},
        {{"keratometry", "--dioptres", "-43"}, "DIOPTRES must not be negative, not '-43'"},
        {{"over-refraction", "--lens", "-2", "-1", "200", "--over", "0", "0", "90"},
         "--lens A must be a whole number of degrees from 0 to 180, not '200'"},
        {{"over-refraction", "--lens", "-2", "x", "90", "--over", "0", "0", "90"},
         "--lens C: 'x' is not a valid floating point value"},
        {{"over-refraction", "--lens", "-2", "-1", "90", "--over", "0", "0", "90", "--vd", "12mm"},
         "--vd: '12mm' is not a valid floating point value"},
        {{"over-refraction", "--lens", "-2", "-1", "--over", "0", "0", "90"},
         "option '--lens' needs the values S C A, not the option '--over'"},
        {{"over-refraction", "--lens=-2", "-1", "90", "--over", "0", "0", "90"},
         "option '--lens' takes its values as --lens S C A"},
        {{"-3", "14", "--keep-se"}, "--keep-se needs --step or --schedule"},
        {{"-3", "14", "--unicode"}, "--unicode needs --step or --schedule"},
        {{"-3", "14", "--step", "0.25", "--schedule", "soft"}, "--schedule does not go with --step"},
        {{"-3", "14", "--lens", "1", "2", "3"}, "--lens needs over-refraction"},
        {{"over-refraction", "--lens", "1", "2", "3"}, "over-refraction needs --over"},
        {{"over-refraction", "--over", "1", "2", "3"}, "over-refraction needs --lens"},
        {{"over-refraction", "--lens", "1", "2", "3", "--over", "1", "2", "3", "--cyl", "1", "--axis", "1"},
         "--cyl does not go with over-refraction"},
        {{"keratometry", "--dioptres", "43", "44"},
         "--dioptres takes one reading: the corneal astigmatism needs two radii"},
        {{"keratometry", "7.8", "--index", "1"}, "--index must be above 1, not '1'"},
        {{"keratometry", "7.8", "--index", "x"}, "--index: 'x' is not a valid floating point value"},
        {{"keratometry", "7.8", "--meridians", "180", "90"}, "--meridians needs two readings"},
        {{"keratometry", "7.8", "7.5", "--meridians", "180", "181"},
         "--meridians M2 must be a whole number of degrees from 0 to 180, not '181'"},
        {{"keratometry"}, "missing RADIUS"},
        {{"keratometry", "7", "7", "7"}, "unexpected argument '7'"},
        {{"--table", "-1", "1", "1", "12", "--json"}, "--json does not go with --table"},
        {{"--batch", "--schedule", "soft"}, "--schedule does not go with --batch"},
        {{"-3", "14", "--to-vd", "x"}, "--to-vd: 'x' is not a valid floating point value"},
        {{"--to-spectacle", "-3", "14", "--to-vd", "10"}, "--to-vd does not go with --to-spectacle"},
        {{"-3", "14", "--step", "0.0000001"}, "--step: '0.0000001' has more than 6 decimals"},
        {{"-3", "14", "--cyl", "-1", "--axis", "12.5", "--schedule", "soft-toric"},
         "--axis must be a whole number of degrees from 0 to 180, not '12.5'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunWith(c.args), (RunOutcome{"", "clpower: " + c.problem + "\n" + usage, kExitUsage}))
            << c.problem;
    }
}

// Unusual values are calculated with, and each is warned about on standard
// error; the plain conversion, which the clinic checks leave alone, is not.
TEST_F(ClinicRoundingTest, WarnsAboutUnusualValuesAndStillCalculates) {
    const struct {
        std::vector<std::string_view> args;
        std::string out;
        std::string warnings;
    } cases[] = {
        {{"-3", "45", "--step", "0.25"},
         "-2.6431718061674\nRounded to 0.25: -2.75 DS\nError: -0.106828193832599\n"
         "Expected over-refraction at 45 mm: +0.11 DS\n",
         "VD: 45 mm is outside the usual 5 to 25 mm\n"},
        {{"-3", "3", "--cyl", "-1", "--axis", "90"}, "", "VD: 3 mm is outside the usual 5 to 25 mm\n"},
        {{"-3", "0", "--step", "0.25"},
         "-3\nRounded to 0.25: -3.00 DS\nError: 0\nExpected over-refraction at 0 mm: 0.00 DS\n",
         ""},
        // 999891.99 D left at the cornea has its far point just beyond the
        // trial frame: 99.99 D there (tests/optics/clinic_model.py).
        {{"99.99", "10", "--schedule", "soft"},
         "999899.999999488\nRounded to soft: +8.00 DS (outside the schedule: nearest is +8.00)\n"
         "Error: -999891.999999488\nExpected over-refraction at 10 mm: +99.99 DS\n",
         "SPECTACLE: 99.99 D is beyond \u00B140 D\nthe result: 999899.999999488 D is beyond \u00B140 D\n"},
        {{"over-refraction", "--lens", "-2", "-1", "90", "--over", "0", "0", "90", "--vd", "30"},
         "-2 -1 x 090\nSE: -2.5\n",
         "--vd: 30 mm is outside the usual 5 to 25 mm\n"},
        {{"50", "10", "--cyl", "100", "--axis", "10"},
         "-300 400 x 100\nSE: -100\n",
         "SPECTACLE: 50 D is beyond \u00B140 D\nSPECTACLE: 150 D is beyond \u00B140 D\n"
         "the result: 100 D is beyond \u00B140 D\nthe result: -300 D is beyond \u00B140 D\n"},
        {{"keratometry", "4.5"}, "75 D (75.00 D)\n", "RADIUS: 4.5 mm is outside the usual 5 to 11 mm\n"},
        {{"keratometry", "0.00001"},
         "33750000 D (33750000 D)\n",
         "RADIUS: 1E-5 mm is outside the usual 5 to 11 mm\n"},
        {{"keratometry", "7.8", "7.5", "--meridians", "10", "55"},
         "43.2692307692308 D (43.27 D) at 10\n45 D (45.00 D) at 55\n"
         "Corneal astigmatism: -1.73076923076923 x 010 (-1.73 x 010)\n",
         "--meridians: 10 and 55 are 45\u00B0 apart, not 90\u00B0\n"},
        {{"--table", "0", "0", "1", "30"},
         "Vertex distance: 30 mm\n\nSpectacle  Contact lens\n        0             0\n",
         "--table VD: 30 mm is outside the usual 5 to 25 mm\n"},
    };
    for (const auto& c : cases) {
        std::string err;
        for (std::size_t start = 0; start < c.warnings.size();) {
            const std::size_t end = c.warnings.find('\n', start) + 1;
            err += "clpower: warning: " + c.warnings.substr(start, end - start);
            start = end;
        }
        const RunOutcome outcome = RunWith(c.args);
        EXPECT_EQ(outcome.err, err) << c.args[0];
        EXPECT_EQ(outcome.status, kExitSuccess) << c.args[0];
        if (!c.out.empty()) {
            EXPECT_EQ(outcome.out, c.out) << c.args[0];
        }
    }
    // The plain conversion keeps its behaviour exactly.
    EXPECT_EQ(RunWith({"-3", "-12"}), (RunOutcome{"-3.11203319502075\n", "", kExitSuccess}));
    EXPECT_EQ(RunWith({"-3", "45"}), (RunOutcome{"-2.6431718061674\n", "", kExitSuccess}));
}

TEST_F(ClinicRoundingTest, BatchTakesToricLinesBesideTwoColumnOnes) {
    EXPECT_EQ(RunWith({"--batch"}, "-3\t14\n-5\t-2\t180\t12\n-5\t-2\t200\t12\n1\t2\t3\n-7\t2\t90\t12\n"),
              (RunOutcome{"-2.87907869481766\n"
                          "-4.71698113207547 -1.74058344357028 x 180\t-5.58727285386061\n"
                          "error\tusage\tAXIS must be a whole number of degrees from 0 to 180, not '200'\n"
                          "error\tEConvertError\t'2\\t3' is not a valid floating point value.\n"
                          "-6.45756457564576 1.74058344357028 x 090\t-5.58727285386061\n",
                          "", kExitFailure}));
    // A toric line without cylinder is a sphere, written DS like every output.
    EXPECT_EQ(RunWith({"--batch"}, "-3\t0\t90\t12\n"),
              (RunOutcome{"-2.8957528957529 DS\t-2.8957528957529\n", "", kExitSuccess}));
    EXPECT_EQ(RunWith({"--batch", "--to-spectacle"}, "-4.71698113207547\t-1.74058344357028\t180\t12\n"),
              (RunOutcome{"-5 -1.99999999999999 x 180\t-6\n", "", kExitSuccess}));
}

TEST_F(ClinicRoundingTest, BatchWritesOneJsonObjectPerLine) {
    EXPECT_EQ(
        RunWith({"--batch", "--json"}, "-5\t-2\t180\t12\n100\t10\n1\t2\t3\n"),
        (RunOutcome{
            R"({"exact":{"sphere":-4.71698113207547,"cylinder":-1.74058344357028,"axis":180},"rounded":null,)"
            R"("meridians":[{"angle":180,"exact":-4.71698113207547,"rounded":null,"error":null},)"
            R"({"angle":90,"exact":-6.45756457564576,"rounded":null,"error":null}],"se":-5.58727285386061,)"
            R"("in_schedule":null,"outside":[],"schedule":null,"residual":null,"rotation":null,"warnings":[]})"
            "\n"
            R"({"error":{"kind":"EZeroDivide","message":"Floating point division by zero."}})"
            "\n"
            R"({"error":{"kind":"EConvertError","message":"'2\t3' is not a valid floating point value."}})"
            "\n",
            "", kExitFailure}));
}

}  // namespace
}  // namespace vertexcalc::cli
