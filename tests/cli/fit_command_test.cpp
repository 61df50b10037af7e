// SPDX-License-Identifier: MIT
#include "cli/fit_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "calc/requests/vision_prescription.h"
#include "cli/options.h"
#include "run_outcome.h"
#include "scoped_locale_environment.h"

namespace vertexcalc::cli {
namespace {

using nlohmann::json;

// clpower fit through Run. The lenses expected are worked by hand with
// exact fractions at 12 mm:
//   right -4.75 -0.75 x 180: meridian 180 -4.75/1.057 = -4.49385,
//     meridian 90 -5.50/1.066 = -5.15947, at the cornea -4.49385 -0.66562 x 180;
//     spherical: SE -4.82666 -> -4.75 DS; toric: -0.66562 -> -0.75,
//     -4.49385 -> -4.50 (the best, blur 0.06 against 0.34);
//     GP on K 7.80/7.70@180: flat K 7.80, T = 0, L = -4.49385 -> -4.50;
//     0.05 steeper: T = 337.5/7.75 - 337.5/7.80 = +0.27916, L = -4.77301 -> -4.75.
//   left -4.50 -1.25 x 010: meridian 10 -4.5/1.054 = -4.26945, meridian 100
//     -5.75/1.069 = -5.37886, cylinder -1.10941 -> -1.25, sphere -> -4.25.
class FitCommandTest : public ::testing::Test {
    ScopedLocaleEnvironment environment_{"C"};
};

constexpr std::string_view kRight = "-4.75 -0.75 x 180";

std::string Fixture(std::string_view name) {
    return std::string(VERTEXCALC_CLI_FHIR_FIXTURES) + "/" + std::string(name);
}

std::string Usage() {
    return std::string(Synopsis()) + "Try 'clpower --help' for more information.\n";
}

// Today as the written document dates itself.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// The lensSpecification entry written for `eye` ("right", "left").
json LensEntry(const json& document, std::string_view eye) {
    for (const json& lens : document.at("lensSpecification")) {
        if (lens.at("eye") == eye) {
            return lens;
        }
    }
    ADD_FAILURE() << "no " << eye << " eye in " << document.dump();
    return {};
}

TEST_F(FitCommandTest, TableHasEveryOptionOfEachEye) {
    const RunOutcome outcome = RunWith({"fit", "--vd", "12", "--right", kRight, "--k-right", "7.80/7.70@180",
                                        "--left", "-4.50 -1.25 x 010"});
    EXPECT_EQ(outcome.status, kExitSuccess) << outcome;
    EXPECT_EQ(outcome.err, "");
    for (const std::string_view lens : {"-4.75 DS", "-4.50 -0.75 x 180", "-4.50 DS", "-4.25 -1.25 x 010"}) {
        EXPECT_NE(outcome.out.find(lens), std::string::npos) << lens << "\n" << outcome.out;
    }
    EXPECT_NE(outcome.out.find("Right eye"), std::string::npos);
    EXPECT_NE(outcome.out.find("Left eye"), std::string::npos);
}

TEST_F(FitCommandTest, JsonIsOneObjectOnOneLine) {
    const RunOutcome outcome =
        RunWith({"fit", "--vd", "12", "--right", kRight, "--k-right", "7.80/7.70@180", "--json"});
    ASSERT_EQ(outcome.status, kExitSuccess) << outcome;
    ASSERT_TRUE(outcome.out.ends_with("}\n"));
    EXPECT_EQ(outcome.out.find('\n'), outcome.out.size() - 1);
    EXPECT_TRUE(json::accept(outcome.out)) << outcome.out;
}

TEST_F(FitCommandTest, FhirWritesTheChosenLensOfEachEye) {
    const std::vector<std::string_view> fit = {
        "fit",           "--vd",   "12",        "--right",   kRight,         "--k-right",
        "7.80/7.70@180", "--fhir", "--patient", "Patient/1", "--prescriber", "Practitioner/2"};
    const struct {
        std::vector<std::string_view> choose;
        double power;
        std::optional<double> cylinder;
        std::optional<double> backCurve;
    } cases[] = {
        // 0.67 D of cylinder at the cornea is below 0.75 D: no toric; the
        // GP lens, on 0.56 D of corneal toricity, leaves less than the soft sphere.
        {{}, -4.5, {}, 7.8},
        {{"--choose", "spherical"}, -4.75, {}, {}},
        {{"--choose", "toric"}, -4.5, -0.75, {}},
        {{"--choose", "gp"}, -4.5, {}, 7.8},
        // Steeper than flat K: a plus tear lens, the lens more minus (-4.77301 -> -4.75).
        {{"--choose", "gp", "--base-curve-right", "0.05 steeper"}, -4.75, {}, 7.75},
    };
    for (const auto& c : cases) {
        std::vector<std::string_view> args = fit;
        args.insert(args.end(), c.choose.begin(), c.choose.end());
        const RunOutcome outcome = RunWith(args);
        ASSERT_EQ(outcome.status, kExitSuccess) << outcome;
        const json document = json::parse(outcome.out);
        EXPECT_EQ(document.at("resourceType"), "VisionPrescription");
        EXPECT_EQ(document.at("status"), "draft");
        EXPECT_EQ(document.at("created"), Today());
        EXPECT_EQ(document.at("dateWritten"), Today());
        EXPECT_EQ(document.at("patient").at("reference"), "Patient/1");
        EXPECT_EQ(document.at("prescriber").at("reference"), "Practitioner/2");
        const json right = LensEntry(document, "right");
        EXPECT_EQ(right.at("power"), c.power) << outcome.out;
        EXPECT_EQ(right.contains("cylinder"), c.cylinder.has_value()) << outcome.out;
        if (c.cylinder) {
            EXPECT_EQ(right.at("cylinder"), *c.cylinder);
            EXPECT_EQ(right.at("axis"), 180);
        }
        EXPECT_EQ(right.contains("backCurve"), c.backCurve.has_value()) << outcome.out;
        if (c.backCurve) {
            EXPECT_EQ(right.at("backCurve"), *c.backCurve);
        }
    }
}

TEST_F(FitCommandTest, FhirFromAVisionDocument) {
    const std::string path = Fixture("spectacles_both_eyes.json");
    const RunOutcome outcome = RunWith({"fit", "--vd", "12", "--from-fhir", path, "--fhir"});
    ASSERT_EQ(outcome.status, kExitSuccess) << outcome;
    // Neither the right eye's prism nor the left eye's add goes into a
    // single-vision contact lens: said on standard error and in the document.
    const std::string leftOut =
        "clpower: warning: Right eye: the prism is left out of the contact lens prescription\n"
        "clpower: warning: Left eye: add +1.75 not provided by a single-vision lens\n";
    EXPECT_EQ(outcome.err, leftOut);
    const json document = json::parse(outcome.out);
    EXPECT_EQ(document.at("patient").at("reference"), "Patient/pat-42");
    EXPECT_EQ(document.at("prescriber").at("reference"), "Practitioner/optom-7");
    const json right = LensEntry(document, "right");
    EXPECT_EQ(right.at("power"), -4.75);  // 0.67 D of cylinder at the cornea: a soft sphere
    EXPECT_FALSE(right.contains("prism"));
    EXPECT_EQ(right.at("note").back().at("text"),
              "Right eye: the prism is left out of the contact lens prescription");
    const json left = LensEntry(document, "left");
    EXPECT_EQ(left.at("power"), -4.25);
    EXPECT_EQ(left.at("cylinder"), -1.25);
    EXPECT_EQ(left.at("axis"), 10);
    EXPECT_FALSE(left.contains("add"));
    EXPECT_EQ(left.at("note").back().at("text"), "Left eye: add +1.75 not provided by a single-vision lens");

    // References given on the command line take the document's place.
    const RunOutcome given =
        RunWith({"fit", "--vd", "12", "--from-fhir", path, "--fhir", "--patient", "Patient/9"});
    ASSERT_EQ(given.status, kExitSuccess) << given;
    EXPECT_EQ(json::parse(given.out).at("patient").at("reference"), "Patient/9");

    // The document's eyes are fitted as typed ones are; its prism and add
    // are the fit's warnings too.
    const RunOutcome typed =
        RunWith({"fit", "--vd", "12", "--right", kRight, "--left", "-4.50 -1.25 x 10", "--json"});
    const RunOutcome read = RunWith({"fit", "--vd", "12", "--from-fhir", path, "--json"});
    json readFit = json::parse(read.out);
    EXPECT_EQ(readFit.at("warnings"), json::parse(R"([
        {"field": "Right eye", "message": "Right eye: the prism is left out of the contact lens prescription"},
        {"field": "Left eye", "message": "Left eye: add +1.75 not provided by a single-vision lens"}])"));
    readFit.erase("warnings");
    json typedFit = json::parse(typed.out);
    typedFit.erase("warnings");
    EXPECT_EQ(readFit, typedFit);
    EXPECT_EQ(read.err, leftOut);
}

// -2.00 -4.00 x 180 needs a -3.64 DC toric at the cornea and +10.00 DS a
// +11.36 sphere: soft-toric and soft stop at -2.25 DC and +8.00. No order
// holds a clamped lens unseen: --fhir refuses, naming the eye and both
// lenses; --accept-outside writes it with a note a supplier reads.
TEST_F(FitCommandTest, FhirRefusesALensOutsideItsScheduleUnlessAccepted) {
    const std::vector<std::string_view> fit = {"fit",       "--vd",      "12",           "--right",
                                               "-2.00 DS",  "--left",    "+10.00 DS",    "--fhir",
                                               "--patient", "Patient/1", "--prescriber", "Practitioner/2"};
    const std::string outside =
        "Left eye: spherical soft +11.36 DS lies outside the schedule soft and is ordered as its nearest "
        "lens "
        "+8.00 DS";
    EXPECT_EQ(RunWith(fit),
              (RunOutcome{"", "clpower: --fhir: " + outside + "; --accept-outside writes it with a note\n",
                          kExitUsage}));
    std::vector<std::string_view> accepted = fit;
    accepted.push_back("--accept-outside");
    const RunOutcome outcome = RunWith(accepted);
    ASSERT_EQ(outcome.status, kExitSuccess) << outcome;
    EXPECT_EQ(outcome.err, "clpower: warning: " + outside + "\n");
    const json left = LensEntry(json::parse(outcome.out), "left");
    EXPECT_EQ(left.at("power"), 8);
    EXPECT_EQ(left.at("note").back().at("text"), outside);

    // A toric clamped in its cylinder is never advised while the soft
    // sphere is inside its schedule; chosen, it is refused as well.
    std::vector<std::string_view> toric = {
        "fit",    "--vd",      "12",        "--right",      "-2.00 -4.00 x 180",
        "--fhir", "--patient", "Patient/1", "--prescriber", "Practitioner/2"};
    const RunOutcome best = RunWith(toric);
    ASSERT_EQ(best.status, kExitSuccess) << best;
    EXPECT_FALSE(LensEntry(json::parse(best.out), "right").contains("cylinder"));
    toric.insert(toric.end(), {"--choose", "toric"});
    const RunOutcome chosen = RunWith(toric);
    EXPECT_EQ(chosen.status, kExitUsage);
    EXPECT_NE(chosen.err.find("Right eye: toric soft -1.95 -3.64 x 180 lies outside the schedule soft-toric"),
              std::string::npos)
        << chosen;
    EXPECT_EQ(chosen.out, "");
}

// clpower's own contact lens document, written by fit --fhir, opens again as
// the order it holds, each lens beside the spectacle lens it stands for at
// --vd: -4.50 / (1 - 0.012 x 4.50) = -4.75687..., -6.25 -> -6.75675...
TEST_F(FitCommandTest, ItsOwnContactLensDocumentOpensAsItsOrder) {
    const std::string path = Fixture("contact_lenses.json");
    EXPECT_EQ(
        RunWith({"fit", "--vd", "12", "--from-fhir", path}),
        (RunOutcome{"Contact lens order\n"
                    "Vertex distance: 12 mm\n"
                    "Right eye: -4.50 -1.75 x 180\n"
                    "  at the spectacle plane: -4.7568710359408 -1.99988572081595 x 180\n"
                    "  Note: toric soft, schedule soft-toric, vertex distance 12 mm\n"
                    "  Note: Right eye, advised: toric soft: cylinder 1.54 D at the cornea reaches 0.75 D\n"
                    "Left eye: -2.00 DS\n"
                    "  at the spectacle plane: -2.04918032786885 DS\n"
                    "  Note: spherical soft, schedule soft, vertex distance 12 mm\n"
                    "  Note: Left eye, advised: spherical soft: the spectacle lens has no cylinder\n",
                    "", kExitSuccess}));
    const RunOutcome json = RunWith({"fit", "--vd", "12", "--from-fhir", path, "--json"});
    ASSERT_EQ(json.status, kExitSuccess) << json;
    EXPECT_EQ(json::parse(json.out).at("eyes").at(1).at("at_spectacle").at("sphere"), -2.04918032786885);
    // An order is not written again as another.
    EXPECT_EQ(
        RunWith({"fit", "--vd", "12", "--from-fhir", path, "--fhir"}),
        (RunOutcome{"",
                    "clpower: '" + path +
                        "' holds a contact lens prescription, already an order: it is shown, not written "
                        "again\n" +
                        Usage(),
                    kExitUsage}));
}

TEST_F(FitCommandTest, FhirNeedsBothReferences) {
    const std::string leftOnly = Fixture("left_eye_only.json");
    const struct {
        std::vector<std::string_view> args;
        std::string problem;
    } cases[] = {
        {{"fit", "--vd", "12", "--right", kRight, "--fhir"}, "--fhir needs --patient and --prescriber"},
        {{"fit", "--vd", "12", "--right", kRight, "--fhir", "--patient", "Patient/1"},
         "--fhir needs --prescriber"},
        {{"fit", "--vd", "12", "--right", kRight, "--fhir", "--prescriber", "Practitioner/2"},
         "--fhir needs --patient"},
        {{"fit", "--vd", "12", "--from-fhir", leftOnly, "--fhir"},
         "--fhir needs --prescriber: '" + leftOnly + "' names none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunWith(c.args), (RunOutcome{"", "clpower: " + c.problem + "\n" + Usage(), kExitUsage}))
            << c.problem;
    }
    const RunOutcome completed =
        RunWith({"fit", "--vd", "12", "--from-fhir", leftOnly, "--fhir", "--prescriber", "Practitioner/2"});
    ASSERT_EQ(completed.status, kExitSuccess) << completed;
    EXPECT_EQ(json::parse(completed.out).at("patient").at("reference"), "Patient/pat-43");
}

TEST_F(FitCommandTest, BadUsageIsRefusedBeforeAnyEye) {
    const std::string leftOnly = Fixture("left_eye_only.json");
    const struct {
        std::vector<std::string_view> args;
        std::string problem;
    } cases[] = {
        {{"fit", "--right", kRight}, "fit needs --vd"},
        {{"fit", "--vd", "12"}, "fit needs --right, --left or --from-fhir"},
        {{"fit", "--vd", "12", "--k-right", "7.80/7.70@180", "--left", kRight}, "--k-right needs --right"},
        {{"fit", "--vd", "12", "--right", kRight, "--base-curve-right", "7.70"},
         "--base-curve-right needs --k-right"},
        {{"fit", "--vd", "12", "--from-fhir", leftOnly, "--right", kRight},
         "--right does not go with --from-fhir"},
        {{"fit", "--vd", "12", "--from-fhir", leftOnly, "--k-right", "7.80/7.70@180"},
         "--k-right: '" + leftOnly + "' has no right eye"},
        {{"fit", "--vd", "12", "--right", kRight, "--json", "--fhir"}, "--fhir does not go with --json"},
        {{"fit", "--vd", "12", "--right", kRight, "--choose", "gp"}, "--choose needs --fhir"},
        {{"fit", "--vd", "12", "--right", kRight, "--step", "0.25"}, "--step does not go with fit"},
        {{"--right", kRight}, "--right needs fit"},
        {{"fit", "--vd", "12", "--right", kRight, "--schedule", "none"},
         "--schedule: cannot read 'none': No such file or directory"},
        {{"fit", "--vd", "12", "--right", kRight, "--gp-schedule", "none"},
         "--gp-schedule: cannot read 'none': No such file or directory"},
        {{"fit", "--vd", "12", "--right", kRight, "--index", "1"}, "--index must be above 1, not '1'"},
        {{"fit", "--vd", "12", "--from-fhir", "none.json"},
         "--from-fhir: cannot read 'none.json': No such file or directory"},
        {{"fit", "--vd", "12", "--right", kRight, "--fhir", "--patient", "Patient/1", "--prescriber", "P/2",
          "--choose", "bifocal"},
         "--choose takes spherical, toric or gp, not 'bifocal'"},
        // A GP lens needs keratometry, a toric lens a cylinder.
        {{"fit", "--vd", "12", "--right", kRight, "--fhir", "--patient", "Patient/1", "--prescriber", "P/2",
          "--choose", "gp"},
         "--choose gp: Right eye has no spherical GP lens"},
        {{"fit", "--vd", "12", "--right", "-2.00 DS", "--fhir", "--patient", "Patient/1", "--prescriber",
          "P/2", "--choose", "toric"},
         "--choose toric: Right eye has no toric soft lens"},
        {{"fit", "--vd", "12", "--batch", "--right", kRight}, "--right does not go with fit --batch"},
        {{"fit", "--batch"}, "fit --batch needs --vd"},
        {{"fit", "--vd", "12", "--right", kRight, "--fhir", "--patient", "", "--prescriber", "P/2"},
         "--patient: expected a reference such as Patient/123, not an empty text"},
        {{"fit", "--vd", "12", "--right", kRight, "--fhir", "--patient", "   ", "--prescriber", "P/2"},
         "--patient: expected a reference such as Patient/123, not an empty text"},
        {{"fit", "--vd", "12", "--right", kRight, "--fhir", "--patient", "Patient/1", "--prescriber",
          "P/2\x1b[2J"},
         "--prescriber: expected a reference such as Patient/123, not a text with a control character"},
        {{"fit", "--vd", "12", "--from-fhir", ::testing::TempDir()},
         "--from-fhir: cannot read '" + ::testing::TempDir() + "': Is a directory"},
        {{"fit", "--table", "1", "2", "3", "4"}, "--table does not go with fit"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunWith(c.args), (RunOutcome{"", "clpower: " + c.problem + "\n" + Usage(), kExitUsage}))
            << c.problem;
    }
}

// Bad input is refused with the field or file it is in, exit status 2, and
// nothing written, a calculation that cannot be done for an eye included.
TEST_F(FitCommandTest, BadInputNamesTheEye) {
    const struct {
        std::vector<std::string_view> args;
        std::string message;
        int status;
    } cases[] = {
        {{"fit", "--vd", "12", "--right", kRight, "--left", "-4.75 -1.25 x 190"},
         "Left eye: axis 190 is beyond 180",
         kExitUsage},
        {{"fit", "--vd", "12", "--right", "-4.75 -0.75 x 190", "--left", "-4.75 -1.25 x 200"},
         "Right eye: axis 190 is beyond 180",
         kExitUsage},
        {{"fit", "--vd", "12", "--right", kRight, "--k-right", "0/7.70@180"},
         "Right eye K: reading '0' is neither a radius from 4 to 12 mm nor a power from 20 to 100 D",
         kExitUsage},
        {{"fit", "--vd", "abc", "--right", kRight},
         "--vd: 'abc' is not a valid floating point value",
         kExitUsage},
        {{"fit", "--vd", "10", "--right", "+100 DS"},
         "Right eye: 100 D at 10 mm has no power at the cornea (Floating point division by zero)",
         kExitUsage},
        {{"fit", "--vd", "12", "--right", "-2 -1 x 180", "--k-right", "7.8/7.8@90", "--base-curve-right",
          "7.8 steeper"},
         "Right eye base curve: 0 mm is outside 5 to 11 mm",
         kExitUsage},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunWith(c.args), (RunOutcome{"", "clpower: " + c.message + "\n", c.status})) << c.message;
    }
    const std::string notPrescription = Fixture("not_a_prescription.json");
    const RunOutcome document = RunWith({"fit", "--vd", "12", "--from-fhir", notPrescription});
    EXPECT_EQ(document.status, kExitUsage);
    EXPECT_EQ(document.out, "");
    EXPECT_TRUE(document.err.starts_with("clpower: " + notPrescription + ": ")) << document.err;

    // A file over the limit is refused by its length, not read whole.
    const std::string large = ::testing::TempDir() + "fit_command_large.json";
    std::ofstream(large) << std::string(kMaxFhirBytes + 10, ' ');
    const RunOutcome tooLarge = RunWith({"fit", "--vd", "12", "--from-fhir", large});
    std::remove(large.c_str());
    EXPECT_EQ(tooLarge.status, kExitUsage);
    EXPECT_TRUE(tooLarge.err.starts_with("clpower: " + large + ": ")) << tooLarge.err;
}

TEST_F(FitCommandTest, BatchAnswersEveryLine) {
    const std::string input =
        "R\t-4.75 -0.75 x 180\t7.80/7.70@180\tL\t-4.50 -1.25 x 010\n"
        "L\t-4.75 -1.25 x 190\r\n"
        "-2.00 DS\n"
        "R\t-2.00 DS\tR\t-1.00 DS\n"
        "R\t-2.00 DS\t\t\t\t10L\n"
        "R\t-2.00 DS\t\t7.70\n"
        "L\t+1.00 DS\n";
    const std::vector<std::string_view> batch = {"fit", "--vd", "12", "--batch"};
    const RunOutcome text = RunWith(batch, input);
    EXPECT_EQ(text.status, kExitFailure);
    // One block per line, each ended by a line of "." alone. An empty line
    // ended it once, but a fit's text holds empty lines itself.
    const std::string first = RunWith({"fit", "--vd", "12", "--right", kRight, "--k-right", "7.80/7.70@180",
                                       "--left", "-4.50 -1.25 x 010"})
                                  .out;
    const std::string last = RunWith({"fit", "--vd", "12", "--left", "+1.00 DS"}).out;
    EXPECT_EQ(text.out, first + ".\n" +
                            "error\tEFieldError\tLeft eye: axis 190 is beyond 180.\n.\n"
                            "error\tusage\tLine does not start with R or L and a TAB.\n.\n"
                            "error\tusage\tR is given twice.\n.\n"
                            "error\tusage\tRight eye has a field '10L' after RX, K, BC and ROTATION.\n.\n"
                            "error\tusage\tRight eye has a base curve but no K.\n.\n" +
                            last + ".\n");
    EXPECT_NE(first.find("\n\n"), std::string::npos);
    EXPECT_EQ(first.find("\n.\n"), std::string::npos);

    std::vector<std::string_view> jsonBatch = batch;
    jsonBatch.push_back("--json");
    const RunOutcome json = RunWith(jsonBatch, input);
    EXPECT_EQ(json.status, kExitFailure);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < json.out.size();) {
        const std::size_t end = json.out.find('\n', start);
        lines.push_back(json.out.substr(start, end - start));
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 7U) << json.out;
    EXPECT_EQ(lines[0] + "\n", RunWith({"fit", "--vd", "12", "--right", kRight, "--k-right", "7.80/7.70@180",
                                        "--left", "-4.50 -1.25 x 010", "--json"})
                                   .out);
    EXPECT_EQ(lines[1], R"({"error":{"kind":"EFieldError","message":"Left eye: axis 190 is beyond 180."}})");
}

// LARS, left add, right subtract, as J. M. Jackson works it in "A Closer
// Look at Soft Toric Contact Lens Calculators" (Contact Lens Spectrum): the
// toric lens of each eye is ordered at its axis turned by its own rotation.
TEST_F(FitCommandTest, EachEyesRotationTurnsItsToricAxis) {
    const RunOutcome outcome = RunWith({"fit", "--vd", "12", "--right", kRight, "--rotation-right", "10L",
                                        "--left", kRight, "--rotation-left", "10R", "--json"});
    ASSERT_EQ(outcome.status, kExitSuccess) << outcome;
    const json fit = json::parse(outcome.out);
    EXPECT_EQ(fit.at("eyes").at(0).at("options").at(1).at("lens").at("text"), "-4.50 -0.75 x 010");
    EXPECT_EQ(fit.at("eyes").at(1).at("options").at(1).at("lens").at("text"), "-4.50 -0.75 x 170");
}

TEST_F(FitCommandTest, HelpShowsTheFit) {
    const std::string help = RunWith({"--help"}).out;
    for (const std::string_view shown : {"clpower fit --vd MM", "--from-fhir FILE", "--choose TYPE"}) {
        EXPECT_NE(help.find(shown), std::string::npos) << shown;
    }
}

}  // namespace
}  // namespace vertexcalc::cli
