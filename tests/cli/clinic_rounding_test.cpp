// SPDX-License-Identifier: MIT
// clpower's lens rounding, over-refraction and keratometry through Run.
//
// The rounded lenses follow tests/calc/lens_rounding_model.py (exact
// rationals); the over-refraction cases are those of over_refraction_test.cpp.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "calc/schedule_reader.h"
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
    }
    ~ClinicRoundingTest() override {
        std::error_code ignored;
        for (const char* name : {"bad.json", "big.json", "mine.json"}) {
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
         "Error: 0.05\n"},
        // +10 at 12 mm is beyond the soft range: flagged, never clipped silently.
        {{"10", "12", "--schedule", "soft"},
         "11.3636363636364\n"
         "Rounded to soft: +8.00 DS (outside the schedule: nearest is +8.00)\n"
         "Error: -3.36363636363636\n"},
        {{"-13", "0", "--schedule", "soft", "--unicode"},
         "-13\n"
         "Rounded to soft: −12.00 DS (outside the schedule: nearest is −12.00)\n"
         "Error: 1\n"},
        // Half the smallest cylinder: a sphere at the rounded spherical equivalent.
        {{"-2", "0", "--cyl", "-0.375", "--axis", "93", "--schedule", "soft-toric"},
         "-2 -0.375 x 93\n"
         "SE: -2.1875\n"
         "Rounded to soft-toric: -2.25 DS\n"
         "Meridian 93: -2 to -2.25, error -0.25\n"
         "Meridian 3: -2.375 to -2.25, error 0.125\n"},
        {{"-3.2", "0", "--cyl", "-2.9", "--axis", "180", "--schedule", "soft-toric"},
         "-3.2 -2.9 x 180\n"
         "SE: -4.65\n"
         "Rounded to soft-toric: -3.25 -2.25 x 180 (outside the schedule: nearest cylinder is -2.25)\n"
         "Meridian 180: -3.2 to -3.25, error -0.0499999999999998\n"
         "Meridian 90: -6.1 to -5.50, error 0.6\n"},
        // The sphere moves by (C - C')/2 = -0.325 before it is rounded.
        {{"-3.2", "0", "--cyl", "-2.9", "--axis", "180", "--schedule", "soft-toric", "--keep-se"},
         "-3.2 -2.9 x 180\n"
         "SE: -4.65\n"
         "Rounded to soft-toric: -3.50 -2.25 x 180 (outside the schedule: nearest cylinder is -2.25)\n"
         "Meridian 180: -3.2 to -3.50, error -0.3\n"
         "Meridian 90: -6.1 to -5.75, error 0.35\n"},
        {{"-3", "0", "--cyl", "-1", "--axis", "90", "--schedule", "soft"},
         "-3 -1 x 90\n"
         "SE: -3.5\n"
         "Rounded to soft: -3.50 DS (outside the schedule: spherical lenses only)\n"
         "Meridian 90: -3 to -3.50, error -0.5\n"
         "Meridian 180: -4 to -3.50, error 0.5\n"},
        {{"-30", "0", "--cyl", "-12", "--axis", "37", "--schedule", "gp"},
         "-30 -12 x 37\n"
         "SE: -36\n"
         "Rounded to gp: -25.00 -10.00 x 037 (outside the schedule: nearest sphere is -25.00, nearest "
         "cylinder is -10.00)\n"
         "Meridian 37: -30 to -25.00, error 5\n"
         "Meridian 127: -42 to -35.00, error 7\n"},
        // The axis halfway between 10 and 20 goes to the larger.
        {{"-4", "12", "--cyl", "-1.5", "--axis", "15", "--schedule", "soft-toric", "--unicode"},
         "-3.81679389312977 -1.34268077854002 x 15\n"
         "SE: -4.48813428239978\n"
         "Rounded to soft-toric: −3.75 −1.25 × 020\n"
         "Meridian 15: -3.81679389312977 to −3.75, error 0.0667938931297711\n"
         "Meridian 105: -5.15947467166979 to −5.00, error 0.159474671669794\n"},
        {{"-8", "14", "--to-vd", "10"}, "-7.75193798449612\n"},
        {{"-5", "12", "--cyl", "-2", "--axis", "180", "--to-vd", "10"},
         "-4.95049504950495 -1.95285800769426 x 180\n"
         "SE: -5.92692405335208\n"},
        {{"over-refraction", "--lens", "-2", "-1.25", "180", "--over", "0.5", "-0.5", "90"},
         "-2 -0.75 x 180\n"
         "SE: -2.375\n"},
        {{"over-refraction", "--lens", "0", "-1", "180", "--over", "0.17", "-0.35", "140", "--rotation",
          "10L", "--schedule", "soft-toric"},
         "-0.00476348703009772 -1.0004730259398 x 170\n"
         "SE: -0.505\n"
         "Rounded to soft-toric: 0.00 -1.25 x 170\n"
         "Meridian 170: -0.00476348703009772 to 0.00, error 0.00476348703009772\n"
         "Meridian 80: -1.0052365129699 to -1.25, error -0.244763487030098\n"},
        {{"over-refraction", "--lens", "-2", "-1.25", "180", "--over", "0.5", "-0.5", "90", "--plus-cyl",
          "--step", "0.25"},
         "-2.75 0.75 x 90\n"
         "SE: -2.375\n"
         "Rounded to 0.25: -2.75 +0.75 x 090\n"
         "Meridian 90: -2.75 to -2.75, error 0\n"
         "Meridian 180: -2 to -2.00, error 0\n"},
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
         "\"se\":-2.87907869481766,\"in_schedule\":null,\"outside\":[],\"schedule\":null}\n"},
        {{"-9", "12", "--cyl", "-2", "--axis", "180", "--schedule", "quarter", "--json"},
         "{\"exact\":{\"sphere\":-8.12274368231047,\"cylinder\":-1.59457080532204,\"axis\":180},\"rounded\":{"
         "\"sphere\":-8.00,\"cylinder\":-1.50,\"axis\":180,\"text\":\"-8.00 -1.50 x "
         "180\"},\"meridians\":[{\"angle\":180,\"exact\":-8.12274368231047,\"rounded\":-8.00,\"error\":0."
         "122743682310469},{\"angle\":90,\"exact\":-9.71731448763251,\"rounded\":-9.50,\"error\":0."
         "217314487632509}],\"se\":-8.92002908497149,\"in_schedule\":true,\"outside\":[],\"schedule\":"
         "\"quarter\"}\n"},
        // The same lens as --minus-cyl, transposed.
        {{"-9", "12", "--cyl", "-2", "--axis", "180", "--schedule", "quarter", "--plus-cyl", "--json",
          "--unicode"},
         "{\"exact\":{\"sphere\":-9.71731448763251,\"cylinder\":1.59457080532204,\"axis\":90},\"rounded\":{"
         "\"sphere\":-9.50,\"cylinder\":1.50,\"axis\":90,\"text\":\"−9.50 +1.50 × "
         "090\"},\"meridians\":[{\"angle\":90,\"exact\":-9.71731448763251,\"rounded\":-9.50,\"error\":0."
         "217314487632509},{\"angle\":180,\"exact\":-8.12274368231047,\"rounded\":-8.00,\"error\":0."
         "122743682310469}],\"se\":-8.92002908497149,\"in_schedule\":true,\"outside\":[],\"schedule\":"
         "\"quarter\"}\n"},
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
    EXPECT_EQ(RunWith({"0.25", "0", "--schedule", mine}),
              (RunOutcome{"0.25\nRounded to mine: +0.30 DS\nError: 0.05\n", "", kExitSuccess}));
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
         "--rotation must be whole degrees and L or R, as 15L or 15R, not '15'"},
        {{"over-refraction", "--lens", "-2", "-1", "180", "--over", "0", "0", "90", "--rotation", "95L"},
         "--rotation must be whole degrees and L or R, as 15L or 15R, not '95L'"},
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

TEST_F(ClinicRoundingTest, BatchTakesToricLinesBesideTwoColumnOnes) {
    EXPECT_EQ(RunWith({"--batch"}, "-3\t14\n-5\t-2\t180\t12\n-5\t-2\t200\t12\n1\t2\t3\n-7\t2\t90\t12\n"),
              (RunOutcome{"-2.87907869481766\n"
                          "-4.71698113207547 -1.74058344357028 x 180\t-5.58727285386061\n"
                          "error\tusage\tAXIS must be a whole number of degrees from 0 to 180, not '200'\n"
                          "error\tEConvertError\t'2\\t3' is not a valid floating point value.\n"
                          "-6.45756457564576 1.74058344357028 x 90\t-5.58727285386061\n",
                          "", kExitFailure}));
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
            R"("in_schedule":null,"outside":[],"schedule":null})"
            "\n"
            R"({"error":{"kind":"EZeroDivide","message":"Floating point division by zero."}})"
            "\n"
            R"({"error":{"kind":"EConvertError","message":"'2\t3' is not a valid floating point value."}})"
            "\n",
            "", kExitFailure}));
}

}  // namespace
}  // namespace vertexcalc::cli
