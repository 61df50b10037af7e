// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/optics/toric.h"
#include "calc/optics/vertex_conversion.h"
#include "calc/requests/chart_rows.h"

namespace vertexcalc::cli {

// What one run of clpower does.
enum class Action {
    Calculate,
    Batch,
    Table,
    OverRefraction,
    Keratometry,
    Fit,
    FitBatch,
    ShowHelp,
    ShowVersion
};

// Option values are kept as the texts given, views into the parsed arguments:
// they are read as numbers once the decimal separator is known.
struct Options {
    Action action = Action::Calculate;
    // The decimal separator given with --separator; the regional one is used without it.
    std::optional<char32_t> separator;
    VertexDirection direction = VertexDirection::ToContactLens;  // --to-spectacle
    std::optional<std::string_view> cylinder;                    // --cyl
    std::optional<std::string_view> axis;                        // --axis
    std::optional<CylinderForm> form;                            // --minus-cyl, --plus-cyl
    std::optional<std::string_view> step;                        // --step
    std::optional<std::string_view> schedule;                    // --schedule
    bool keepSphericalEquivalent = false;                        // --keep-se
    bool unicode = false;                                        // --unicode
    bool json = false;                                           // --json
    std::optional<std::string_view> toVd;                        // --to-vd
    std::optional<CsvDelimiter> csv;                             // --csv, --csv-semicolon
    // over-refraction: --lens S C A, --over S C A, --rotation, --vd
    std::optional<std::array<std::string_view, 3>> lens;
    std::optional<std::array<std::string_view, 3>> over;
    std::optional<std::string_view> rotation;
    std::optional<std::string_view> vd;
    // keratometry: --dioptres, --index, --meridians M1 M2
    bool dioptres = false;
    std::optional<std::string_view> index;
    std::optional<std::array<std::string_view, 2>> meridians;
    // fit: each eye's prescription, keratometry, base curve and rotation
    // (--right, --k-right, --base-curve-right, --rotation-right, the same
    // for the left eye), the other schedules, the FHIR document read and
    // what is written: --fhir, --choose, --accept-outside, --patient, --prescriber.
    struct EyeOptions {
        std::optional<std::string_view> prescription;
        std::optional<std::string_view> keratometry;
        std::optional<std::string_view> baseCurve;
        std::optional<std::string_view> rotation;
    };
    EyeOptions right;
    EyeOptions left;
    std::optional<std::string_view> sphericalSchedule;
    std::optional<std::string_view> gpSchedule;
    std::optional<std::string_view> fromFhir;
    bool fhir = false;
    bool acceptOutside = false;
    std::optional<std::string_view> choose;
    std::optional<std::string_view> patient;
    std::optional<std::string_view> prescriber;
    // SPECTACLE VD for Action::Calculate, FROM TO STEP VD for Action::Table,
    // the readings for Action::Keratometry.
    std::vector<std::string_view> operands;
};

// Reads the arguments that follow the program name. An argument starting with
// "--" and a name is an option ("--name", or "--name VALUE" / "--name=VALUE"
// for one that takes a value, "--name V1 V2 V3" for one that takes several)
// until a lone "--"; any other argument, "-3"
// included, is an operand, except that "-" and an ASCII letter ("-h"), which
// no number starts with, is refused as an unknown option. Options may come
// before or after operands; each may be given once, and of --table and
// --batch, of --minus-cyl and --plus-cyl, of --step and --schedule, or of
// --json and --fhir, or of --csv and --csv-semicolon, only one. A first operand "over-refraction",
// "keratometry" or "fit" names the action ("fit" with --batch: Action::FitBatch).
// "--help" and "--version" end the reading where they stand.
//   {"--separator", ",", "-3", "14"} -> Calculate, U+002C, {"-3", "14"}
//   {"--batch"} -> Batch, no separator, no operands
// Throws UsageError for an unknown option, a missing value (an option where
// the value should be: "option '--cyl' needs a value, not the option
// '--axis'"), a separator that is not exactly one UTF-8 character or that
// numbers or batch lines use (IsUsableDecimalSeparator), an option given
// twice ("--batch is given twice"), options that do not go together
// ("--batch does not go with --table", --cyl without --axis, --csv without
// --table, --step with --batch, --keep-se without --step or --schedule,
// --lens outside over-refraction, fit without --vd or without an eye, --fhir
// with --json, --choose without --fhir, ...) and operands that do not fit the action.
// Numbers are not read here.
Options ParseOptions(std::span<const std::string_view> args);

// The lines that show how clpower is called, each ending in a newline.
std::string_view Synopsis();

// The synopsis followed by what each option and the batch format do.
std::string HelpText();

}  // namespace vertexcalc::cli
