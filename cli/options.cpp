// SPDX-License-Identifier: MIT
#include "cli/options.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include "calc/numbers/decimal_separator.h"
#include "calc/numbers/utf8.h"
#include "calc/optics/builtin_schedules.h"
#include "cli/cli_error.h"

namespace vertexcalc::cli {

namespace {

// Options that choose the same thing exclude each other.
enum class Choice { None, Action, CylinderForm, Rounding, Output, Csv };

using Values = std::span<const std::string_view>;

// The actions an option goes with.
class Actions {
public:
    constexpr Actions(std::initializer_list<Action> actions) {
        for (const Action action : actions) {
            bits_ |= Bit(action);
        }
    }
    constexpr bool Has(Action action) const { return (bits_ & Bit(action)) != 0; }
    // The first of them in the order of Action.
    constexpr Action First() const { return static_cast<Action>(std::countr_zero(bits_)); }

private:
    static constexpr unsigned Bit(Action action) { return 1U << static_cast<unsigned>(action); }
    unsigned bits_ = 0;
};

// --separator and the options that choose the action go with any.
constexpr Actions kEveryAction{Action::Calculate,      Action::Batch,       Action::Table,
                               Action::OverRefraction, Action::Keratometry, Action::Fit,
                               Action::FitBatch,       Action::ShowHelp,    Action::ShowVersion};

// One "--name" option: how it is shown in the help, the actions it goes
// with and what it does to the options. It takes as many values as its
// value name has words ("S C A": three).
struct OptionEntry {
    std::string_view name;       // without the leading "--"
    std::string_view valueName;  // empty for an option without a value
    std::string description;
    Choice choice;
    Actions actions;
    void (*apply)(Options& options, Values values);
};

std::size_t ValueCount(const OptionEntry& entry) {
    return entry.valueName.empty()
               ? 0
               : static_cast<std::size_t>(std::count(entry.valueName.begin(), entry.valueName.end(), ' ')) +
                     1;
}

// "U+202E": a refused character shown raw could be unseen, join the quote
// mark or reorder the terminal line.
std::string CodePointName(char32_t c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string digits;
    for (auto value = static_cast<std::uint32_t>(c); value != 0 || digits.size() < 4; value >>= 4) {
        digits.insert(digits.begin(), kHex[value & 0xF]);
    }
    return "U+" + digits;
}

void ApplySeparator(Options& options, Values values) {
    const std::string_view value = values[0];
    options.separator = DecodeSingleUtf8(value);
    if (!options.separator) {
        throw UsageError("--separator takes exactly one character, not '" + std::string(value) + "'");
    }
    if (!IsUsableDecimalSeparator(*options.separator)) {
        throw UsageError("--separator cannot be " + CodePointName(*options.separator) +
                         ": numbers and outputs use +, -, e, E, \u2212, \u00D7, x, D, S and m (either case), "
                         "prescriptions /, @, * and \u00B0, and digits, spaces, controls, format characters "
                         "and marks (Unicode Nd, Zs, Zl, Zp, Cc, Cf, Cs, Mn, Mc, Me) are refused too");
    }
}

// "quarter, soft, soft-toric, gp"
std::string BuiltinScheduleNames() {
    std::string names;
    for (const BuiltinScheduleText& schedule : kBuiltinSchedules) {
        names += (names.empty() ? "" : ", ") + std::string(schedule.name);
    }
    return names;
}

// The options, in the order the help lists them.
std::span<const OptionEntry> OptionEntries() {
    using enum Action;
    static const OptionEntry kOptions[] = {
        {"separator", "C", "decimal separator to read and write numbers with", Choice::None, kEveryAction,
         ApplySeparator},
        {"to-spectacle", "", "convert a contact lens power into the spectacle power", Choice::None,
         Actions{Calculate, Batch, Table},
         [](Options& options, Values) { options.direction = VertexDirection::ToSpectacle; }},
        {"cyl", "CYL", "cylinder of a toric prescription, with --axis", Choice::None, Actions{Calculate},
         [](Options& options, Values values) { options.cylinder = values[0]; }},
        {"axis", "AXIS", "cylinder axis in whole degrees, 0 (written 180) to 180", Choice::None,
         Actions{Calculate}, [](Options& options, Values values) { options.axis = values[0]; }},
        {"minus-cyl", "", "write the cylinder in minus form", Choice::CylinderForm,
         Actions{Calculate, OverRefraction, Fit, FitBatch},
         [](Options& options, Values) { options.form = CylinderForm::Minus; }},
        {"plus-cyl", "", "write the cylinder in plus form", Choice::CylinderForm,
         Actions{Calculate, OverRefraction, Fit, FitBatch},
         [](Options& options, Values) { options.form = CylinderForm::Plus; }},
        {"to-vd", "MM", "carry a spectacle prescription refracted at VD to MM", Choice::None,
         Actions{Calculate}, [](Options& options, Values values) { options.toVd = values[0]; }},
        {"step", "S", "also show the lens rounded to multiples of S", Choice::Rounding,
         Actions{Calculate, Table, OverRefraction},
         [](Options& options, Values values) { options.step = values[0]; }},
        {"schedule", "NAME", "round to " + BuiltinScheduleNames() + " or the JSON file NAME",
         Choice::Rounding, Actions{Calculate, Table, OverRefraction, Fit, FitBatch},
         [](Options& options, Values values) { options.schedule = values[0]; }},
        {"keep-se", "", "move the rounded sphere by half the cylinder's change", Choice::None,
         Actions{Calculate, OverRefraction, Fit, FitBatch},
         [](Options& options, Values) { options.keepSphericalEquivalent = true; }},
        {"unicode", "", "write \u2212 and \u00D7 in every line of a report or chart", Choice::None,
         Actions{Calculate, Table, OverRefraction, Fit, FitBatch},
         [](Options& options, Values) { options.unicode = true; }},
        {"json", "", "write one JSON object for each conversion or fit", Choice::Output,
         Actions{Calculate, Batch, OverRefraction, Fit, FitBatch},
         [](Options& options, Values) { options.json = true; }},
        {"table", "", "print a chart of the powers FROM to TO by STEP at VD", Choice::Action, kEveryAction,
         [](Options& options, Values) { options.action = Action::Table; }},
        {"csv", "", "print the chart as CSV", Choice::Csv, Actions{Table},
         [](Options& options, Values) { options.csv = CsvDelimiter::Comma; }},
        {"csv-semicolon", "", "print the chart as CSV with \";\", for a decimal comma", Choice::Csv,
         Actions{Table}, [](Options& options, Values) { options.csv = CsvDelimiter::Semicolon; }},
        {"batch", "", "calculate each line of standard input (see below)", Choice::Action, kEveryAction,
         [](Options& options, Values) { options.action = Action::Batch; }},
        {"lens", "S C A", "over-refraction: the trial lens worn, as labelled", Choice::None,
         Actions{OverRefraction},
         [](Options& options, Values values) {
             options.lens = {values[0], values[1], values[2]};
         }},
        {"over", "S C A", "over-refraction: what was found over it", Choice::None, Actions{OverRefraction},
         [](Options& options, Values values) {
             options.over = {values[0], values[1], values[2]};
         }},
        {"rotation", "DEG", "a trial lens's turn, 15L or 15R as seen facing the patient", Choice::None,
         Actions{Calculate, OverRefraction},
         [](Options& options, Values values) { options.rotation = values[0]; }},
        {"vd", "MM", "vertex distance of fit, and of over-refraction (0 without it)", Choice::None,
         Actions{OverRefraction, Fit, FitBatch},
         [](Options& options, Values values) { options.vd = values[0]; }},
        {"dioptres", "", "keratometry: the readings are dioptres, give radii", Choice::None,
         Actions{Keratometry}, [](Options& options, Values) { options.dioptres = true; }},
        {"index", "N", "keratometry, fit: keratometric index (1.3375 without it)", Choice::None,
         Actions{Keratometry, Fit, FitBatch},
         [](Options& options, Values values) { options.index = values[0]; }},
        {"meridians", "M1 M2", "keratometry: the readings' meridians (180 90 without it)", Choice::None,
         Actions{Keratometry},
         [](Options& options, Values values) {
             options.meridians = {values[0], values[1]};
         }},
        {"right", "RX", "fit: the right eye's spectacle lens, \"-4.75 -1.75 x 180\"", Choice::None,
         Actions{Fit}, [](Options& options, Values values) { options.right.prescription = values[0]; }},
        {"left", "RX", "fit: the left eye's spectacle lens", Choice::None, Actions{Fit},
         [](Options& options, Values values) { options.left.prescription = values[0]; }},
        {"spherical-schedule", "NAME", "fit: the spherical soft lens's schedule", Choice::None,
         Actions{Fit, FitBatch},
         [](Options& options, Values values) { options.sphericalSchedule = values[0]; }},
        {"gp-schedule", "NAME", "fit: the GP lens's schedule (gp without it)", Choice::None,
         Actions{Fit, FitBatch}, [](Options& options, Values values) { options.gpSchedule = values[0]; }},
        {"k-right", "K", "fit: right K in mm or D, \"7.80/7.65@180\", \"43/44@180\"", Choice::None,
         Actions{Fit}, [](Options& options, Values values) { options.right.keratometry = values[0]; }},
        {"k-left", "K", "fit: the left cornea's K", Choice::None, Actions{Fit},
         [](Options& options, Values values) { options.left.keratometry = values[0]; }},
        {"base-curve-right", "BC", "fit: right GP base curve, \"7.70\" or \"0.05 steeper\"", Choice::None,
         Actions{Fit}, [](Options& options, Values values) { options.right.baseCurve = values[0]; }},
        {"base-curve-left", "BC", "fit: left GP base curve (flat K without it)", Choice::None, Actions{Fit},
         [](Options& options, Values values) { options.left.baseCurve = values[0]; }},
        {"rotation-right", "DEG", "fit: the right trial toric lens's turn, 10L or 10R", Choice::None,
         Actions{Fit}, [](Options& options, Values values) { options.right.rotation = values[0]; }},
        {"rotation-left", "DEG", "fit: the left trial toric lens's turn", Choice::None, Actions{Fit},
         [](Options& options, Values values) { options.left.rotation = values[0]; }},
        {"from-fhir", "FILE", "fit: read both eyes from a FHIR VisionPrescription", Choice::None,
         Actions{Fit}, [](Options& options, Values values) { options.fromFhir = values[0]; }},
        {"fhir", "", "fit: write the contact lens FHIR VisionPrescription", Choice::Output, Actions{Fit},
         [](Options& options, Values) { options.fhir = true; }},
        {"choose", "TYPE", "fit: spherical, toric or gp for both eyes (else the best)", Choice::None,
         Actions{Fit}, [](Options& options, Values values) { options.choose = values[0]; }},
        {"accept-outside", "", "fit: --fhir writes a lens outside its schedule, with a note", Choice::None,
         Actions{Fit}, [](Options& options, Values) { options.acceptOutside = true; }},
        {"patient", "REF", "fit: the FHIR patient reference, \"Patient/123\"", Choice::None, Actions{Fit},
         [](Options& options, Values values) { options.patient = values[0]; }},
        {"prescriber", "REF", "fit: the FHIR prescriber reference, \"Practitioner/7\"", Choice::None,
         Actions{Fit}, [](Options& options, Values values) { options.prescriber = values[0]; }},
        {"help", "", "show this help and exit", Choice::None, kEveryAction,
         [](Options& options, Values) { options.action = Action::ShowHelp; }},
        {"version", "", "show the version and exit", Choice::None, kEveryAction,
         [](Options& options, Values) { options.action = Action::ShowVersion; }},
    };
    return kOptions;
}

// "--" and a name, or "-" and an ASCII letter, which no number starts with:
// "-3", "-.5", "-" and "--" are not options.
bool LooksLikeOption(std::string_view arg) {
    if (arg.starts_with("--")) {
        return arg.size() > 2;
    }
    if (arg.size() < 2 || arg[0] != '-') {
        return false;
    }
    return (arg[1] >= 'a' && arg[1] <= 'z') || (arg[1] >= 'A' && arg[1] <= 'Z');
}

const OptionEntry& FindOption(std::string_view name) {
    const std::span<const OptionEntry> entries = OptionEntries();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const OptionEntry& entry) { return entry.name == name; });
    if (found == entries.end()) {
        throw UsageError("unknown option '--" + std::string(name) + "'");
    }
    return *found;
}

// Throws when `entry` repeats or contradicts an option given before it.
void CheckNotChosenBefore(const OptionEntry& entry, std::span<const OptionEntry* const> given) {
    for (const OptionEntry* earlier : given) {
        if (earlier == &entry) {
            throw UsageError("--" + std::string(entry.name) + " is given twice");
        }
        if (entry.choice != Choice::None && earlier->choice == entry.choice) {
            throw UsageError("--" + std::string(entry.name) + " does not go with --" +
                             std::string(earlier->name));
        }
    }
}

std::string_view ActionName(Action action) {
    switch (action) {
        case Action::Batch:
            return "--batch";
        case Action::Table:
            return "--table";
        case Action::OverRefraction:
            return "over-refraction";
        case Action::Keratometry:
            return "keratometry";
        case Action::Fit:
            return "fit";
        case Action::FitBatch:
            return "fit --batch";
        case Action::Calculate:
        case Action::ShowHelp:
        case Action::ShowVersion:
            break;
    }
    return "a conversion";
}

// The options of one eye, named as on the command line.
void CheckEyeOptions(const Options::EyeOptions& eye, std::string_view side, bool fromFhir) {
    const std::string given = "--" + std::string(side);
    if (eye.prescription && fromFhir) {
        throw UsageError(given + " does not go with --from-fhir");
    }
    if (eye.prescription || fromFhir) {
        return;
    }
    const std::pair<const std::optional<std::string_view>*, std::string_view> extras[] = {
        {&eye.keratometry, "--k-"}, {&eye.baseCurve, "--base-curve-"}, {&eye.rotation, "--rotation-"}};
    for (const auto& [value, prefix] : extras) {
        if (value->has_value()) {
            throw UsageError(std::string(prefix) + std::string(side) + " needs " + given);
        }
    }
}

void CheckFitCombination(const Options& options) {
    if (!options.vd) {
        throw UsageError(std::string(ActionName(options.action)) + " needs --vd");
    }
    if (options.action == Action::FitBatch) {
        return;
    }
    CheckEyeOptions(options.right, "right", options.fromFhir.has_value());
    CheckEyeOptions(options.left, "left", options.fromFhir.has_value());
    if (options.right.baseCurve && !options.right.keratometry) {
        throw UsageError("--base-curve-right needs --k-right");
    }
    if (options.left.baseCurve && !options.left.keratometry) {
        throw UsageError("--base-curve-left needs --k-left");
    }
    if (!options.right.prescription && !options.left.prescription && !options.fromFhir) {
        throw UsageError("fit needs --right, --left or --from-fhir");
    }
    const std::pair<bool, std::string_view> fhirOnly[] = {
        {options.choose.has_value(), "--choose"},
        {options.acceptOutside, "--accept-outside"},
        {options.patient.has_value(), "--patient"},
        {options.prescriber.has_value(), "--prescriber"},
    };
    for (const auto& [given, name] : fhirOnly) {
        if (given && !options.fhir) {
            throw UsageError(std::string(name) + " needs --fhir");
        }
    }
}

// Throws when an option given does not go with the action, checked in the
// order of the options. A conversion (Action::Calculate) is the default: an
// option that does not go with one "needs" the first action it goes with.
void CheckCombination(const Options& options, std::span<const OptionEntry* const> given) {
    using enum Action;
    for (const OptionEntry& entry : OptionEntries()) {
        if (entry.actions.Has(options.action) ||
            std::find(given.begin(), given.end(), &entry) == given.end()) {
            continue;
        }
        throw UsageError("--" + std::string(entry.name) +
                         (options.action == Calculate
                              ? " needs " + std::string(ActionName(entry.actions.First()))
                              : " does not go with " + std::string(ActionName(options.action))));
    }
    if (options.cylinder.has_value() != options.axis.has_value()) {
        throw UsageError(options.cylinder ? "--cyl needs --axis" : "--axis needs --cyl");
    }
    if (options.rotation && !options.cylinder && options.action == Calculate) {
        throw UsageError("--rotation needs --cyl");
    }
    if (options.form && !options.cylinder && options.action == Calculate) {
        throw UsageError(options.form == CylinderForm::Minus ? "--minus-cyl needs --cyl"
                                                             : "--plus-cyl needs --cyl");
    }
    // A fit always rounds, to soft-toric without --schedule.
    const bool rounding =
        options.step || options.schedule || options.action == Fit || options.action == FitBatch;
    if (options.keepSphericalEquivalent && !rounding) {
        throw UsageError("--keep-se needs --step or --schedule");
    }
    if (options.unicode && !rounding) {
        throw UsageError("--unicode needs --step or --schedule");
    }
    if (options.toVd && options.direction == VertexDirection::ToSpectacle) {
        throw UsageError("--to-vd does not go with --to-spectacle");
    }
    if (options.action == OverRefraction && !(options.lens && options.over)) {
        throw UsageError(options.lens ? "over-refraction needs --over" : "over-refraction needs --lens");
    }
    if (options.action == Fit || options.action == FitBatch) {
        CheckFitCombination(options);
    }
}

std::span<const std::string_view> OperandNames(const Options& options) {
    static constexpr std::array<std::string_view, 2> kConversion{"SPECTACLE", "VD"};
    static constexpr std::array<std::string_view, 2> kReverseConversion{"CONTACT", "VD"};
    static constexpr std::array<std::string_view, 4> kTable{"FROM", "TO", "STEP", "VD"};
    static constexpr std::array<std::string_view, 1> kRadius{"RADIUS"};
    static constexpr std::array<std::string_view, 1> kDioptres{"DIOPTRES"};
    std::span<const std::string_view> names;
    switch (options.action) {
        case Action::Calculate:
            names = options.direction == VertexDirection::ToSpectacle ? kReverseConversion : kConversion;
            break;
        case Action::Table:
            names = kTable;
            break;
        case Action::Keratometry:
            names = options.dioptres ? kDioptres : kRadius;
            break;
        case Action::OverRefraction:
        case Action::Batch:
        case Action::Fit:
        case Action::FitBatch:
        case Action::ShowHelp:
        case Action::ShowVersion:
            break;
    }
    return names;
}

void CheckOperands(const Options& options) {
    const std::span<const std::string_view> names = OperandNames(options);
    // Keratometry takes a second reading for the corneal astigmatism.
    const std::size_t most = names.size() + (options.action == Action::Keratometry ? 1 : 0);
    if (options.operands.size() > most) {
        throw UsageError("unexpected argument '" + std::string(options.operands[most]) + "'");
    }
    if (options.operands.size() < names.size()) {
        // "missing VD", "missing SPECTACLE and VD", "missing FROM, TO, STEP and VD"
        std::string message = "missing";
        for (std::size_t i = options.operands.size(); i < names.size(); ++i) {
            message += i == options.operands.size() ? " " : i + 1 == names.size() ? " and " : ", ";
            message += names[i];
        }
        throw UsageError(message);
    }
}

// A first operand naming a command turns a conversion into that command,
// and a batch of conversions into a batch of fits.
void TakeCommand(Options& options) {
    if (options.operands.empty()) {
        return;
    }
    const std::string_view first = options.operands.front();
    if (options.action == Action::Calculate && (first == "over-refraction" || first == "keratometry")) {
        options.action = first == "keratometry" ? Action::Keratometry : Action::OverRefraction;
    } else if (first == "fit" && (options.action == Action::Calculate || options.action == Action::Batch)) {
        options.action = options.action == Action::Batch ? Action::FitBatch : Action::Fit;
    } else if (first == "fit") {
        throw UsageError(std::string(ActionName(options.action)) + " does not go with fit");
    } else {
        return;
    }
    options.operands.erase(options.operands.begin());
}

// A line of the help: `term` after two spaces, then `description` from
// `column` on, or two spaces after a longer term.
std::string HelpLine(const std::string& term, std::string_view description, std::size_t column) {
    std::string line = "  " + term;
    line.resize(std::max(line.size() + 2, column), ' ');
    return line.append(description) + "\n";
}

}  // namespace

Options ParseOptions(std::span<const std::string_view> args) {
    Options options;
    std::vector<const OptionEntry*> given;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !LooksLikeOption(arg)) {
            options.operands.push_back(arg);
            continue;
        }
        if (!arg.starts_with("--")) {
            throw UsageError("unknown option '" + std::string(arg) + "' (options start with --)");
        }
        const std::string_view nameAndValue = arg.substr(2);
        const std::size_t equals = nameAndValue.find('=');
        const OptionEntry& entry = FindOption(nameAndValue.substr(0, equals));
        const std::size_t count = ValueCount(entry);
        std::array<std::string_view, 3> values{};
        if (count == 0) {
            if (equals != std::string_view::npos) {
                throw UsageError("option '--" + std::string(entry.name) + "' takes no value");
            }
        } else if (equals != std::string_view::npos && count == 1) {
            values[0] = nameAndValue.substr(equals + 1);
        } else if (equals != std::string_view::npos) {
            throw UsageError("option '--" + std::string(entry.name) + "' takes its values as --" +
                             std::string(entry.name) + " " + std::string(entry.valueName));
        } else {
            for (std::size_t v = 0; v < count; ++v) {
                if (i + 1 >= args.size() || LooksLikeOption(args[i + 1])) {
                    const std::string needs =
                        count == 1 ? "a value" : "the values " + std::string(entry.valueName);
                    throw UsageError(
                        "option '--" + std::string(entry.name) + "' needs " + needs +
                        (i + 1 < args.size() ? ", not the option '" + std::string(args[i + 1]) + "'" : ""));
                }
                values[v] = args[++i];
            }
        }
        CheckNotChosenBefore(entry, given);
        given.push_back(&entry);
        entry.apply(options, Values(values.data(), count));
        if (options.action == Action::ShowHelp || options.action == Action::ShowVersion) {
            return options;
        }
    }
    TakeCommand(options);
    CheckCombination(options, given);
    CheckOperands(options);
    return options;
}

std::string_view Synopsis() {
    return "Usage: clpower [OPTION]... SPECTACLE VD\n"
           "       clpower [OPTION]... SPHERE VD --cyl CYL --axis AXIS\n"
           "       clpower [OPTION]... --to-spectacle CONTACT VD\n"
           "       clpower [OPTION]... SPECTACLE VD --to-vd MM\n"
           "       clpower [OPTION]... --table FROM TO STEP VD\n"
           "       clpower [--separator C] [--to-spectacle] [--json] --batch\n"
           "       clpower over-refraction --lens S C A --over S C A [OPTION]...\n"
           "       clpower keratometry [--dioptres] [--index N] READING [READING]\n"
           "       clpower fit --vd MM --right RX --left RX [OPTION]... [--json | --fhir]\n"
           "       clpower fit --vd MM --from-fhir FILE [OPTION]... [--json | --fhir]\n"
           "       clpower fit --vd MM [OPTION]... --batch\n";
}

std::string HelpText() {
    std::string text(Synopsis());
    text +=
        "\nPrints the power of the contact lens that corrects like a spectacle lens of\n"
        "power SPECTACLE (dioptres) at vertex distance VD (millimetres); with\n"
        "--to-spectacle, the spectacle power for a contact lens of power CONTACT;\n"
        "with --to-vd, the spectacle lens worn at MM that corrects like SPECTACLE at VD.\n"
        "A toric prescription SPHERE --cyl CYL --axis AXIS is converted meridian\n"
        "by meridian and written \"SPHERE CYL x AXIS\" with a three-digit axis\n"
        "(\"x 090\"), or \"SPHERE DS\" when no cylinder is left, in the cylinder form\n"
        "of the input unless --minus-cyl or --plus-cyl asks for one, followed by\n"
        "its spherical equivalent (SE) from the converted meridians.\n"
        "With --rotation its axis is turned for a lens that rotates (see below).\n"
        "\nOptions:\n";
    for (const OptionEntry& entry : OptionEntries()) {
        std::string option = "--" + std::string(entry.name);
        if (!entry.valueName.empty()) {
            option.append(" ").append(entry.valueName);
        }
        text += HelpLine(option, entry.description, 18);
    }
    text +=
        "\nRounding (--step S or --schedule) gives the lens to order below the exact one:\n"
        "the rounded lens in clinical notation (\"-4.75 -1.75 x 180\", \"+11.50 DS\"),\n"
        "then each meridian of the exact lens: its exact power, the ordered lens's\n"
        "power in that same meridian (to 0.001) and the error (ordered - exact),\n"
        "and last \"Expected over-refraction at VD mm\": exact minus ordered lens\n"
        "(with --rotation, the ordered lens where it sits once turned like the trial\n"
        "lens), to 0.01, as a trial frame at the refraction's VD finds it: each\n"
        "meridian F at the cornea is F/(1 + dF) there.\n"
        "Steps and schedules are exact decimals, so a step of 0.1 puts 0.25 on 0.3.\n"
        "A toric lens is rounded once, in minus-cylinder form, and --plus-cyl writes\n"
        "that same lens transposed. The rules, with how ties go:\n"
        "  cylinder: the nearest one the schedule has; a tie goes to the smaller,\n"
        "    so a cylinder of at most half the smallest one gives a sphere (DS)\n"
        "    at the rounded spherical equivalent;\n"
        "  axis: the nearest multiple of the axis step, a tie to the larger axis,\n"
        "    0 written 180;\n"
        "  sphere: the nearest sphere of the schedule, a tie toward plus; --keep-se\n"
        "    first moves it by (C - C')/2 when the cylinder changes from C to C'.\n"
        "A power beyond the schedule goes to its nearest end and is flagged\n"
        "\"outside the schedule: nearest is +8.00\". The built-in schedules are\n"
        "typical ranges, no product's: check the lens against the product's table.\n";
    for (const BuiltinScheduleText& schedule : kBuiltinSchedules) {
        text += HelpLine(std::string(schedule.name), schedule.summary, 14);
    }
    text +=
        "A FILE is JSON (at most 1 MB): {\"spheres\": [{\"from\": -6, \"to\": 6,\n"
        "\"step\": 0.25}], \"cylinders\": [-0.75, -1.25], \"axis_step\": 10}.\n"
        "\nA rotation is seen by the examiner, facing the patient. A lens that turns\n"
        "left (its marks move clockwise) sits at its axis minus the turn, so the lens\n"
        "to order has its axis plus the turn; one that turns right, the other way\n"
        "(LARS: left add, right subtract). Trial lens -1.00 -2.00 x 180 turned 15R\n"
        "sits at 015; with --rotation 10L, a conversion of --axis 180 orders x 010.\n"
        "\nover-refraction adds the over-refraction S C A, measured at --vd, to the\n"
        "trial lens where it sits, through power vectors, turns the sum back by the\n"
        "rotation and gives the lens to order (minus form unless --plus-cyl).\n"
        "keratometry gives the corneal power of a radius in mm, D = (1000n - 1000)/r,\n"
        "or with --dioptres the radius of a power; two radii also give the corneal\n"
        "astigmatism, the readings' meridians taken from --meridians.\n"
        "\nfit lists for each eye, its spectacle prescription at --vd in one line as\n"
        "written (\"-4.75 -1.75 x 180\", \"pl -1.00 x 90\", \"+2.00 DS\", \"-3.25/-0.75x10\",\n"
        "\"sph -4.75 cyl -1.75 A 180\", \"-4.75 -1.75 180\", \"OD: -4.75/-1.75/180\"; a power\n"
        "but zero needs its sign, a label of the other eye is refused),\n"
        "every lens it may wear with its residual (over-refraction expected at --vd) and\n"
        "the residual's blur sqrt(M^2 + J0^2 + J45^2):\n"
        "  spherical soft: the spherical equivalent at the cornea, S + C/2, rounded to\n"
        "    --spherical-schedule; without it, --schedule, soft for soft-toric;\n"
        "  toric soft: the lens at the cornea rounded to --schedule (soft-toric\n"
        "    without it), its axis turned by --rotation-right/--rotation-left;\n"
        "  spherical GP, with --k-right/--k-left K1/K2@MERIDIAN, each K a radius of 4\n"
        "    to 12 mm or a power of 20 to 100 D (read as the radius 337.5/K at the\n"
        "    standard index, shown \"43.00 D = 7.849 mm\"): on base curve BOZR\n"
        "    (flat K, or --base-curve-right 7.70 or \"0.05 steeper\"), the tear lens\n"
        "    T = 337.5/BOZR - 337.5/Kflat and the power L = Rflat - T, Rflat the\n"
        "    refraction at the cornea in the flat meridian, rounded to --gp-schedule.\n"
        "The option marked best is advised by published thresholds (see the manual):\n"
        "spherical soft below 0.75 D of cylinder at the cornea, or up to 1.00 D and\n"
        "below 25% of the sphere; toric soft from 0.75 D; a spherical GP instead when\n"
        "the corneal toricity is below 2.50 D, its residual astigmatism at most 0.75 D\n"
        "and its blur less; never an option outside its schedule while one is inside.\n"
        "The reason is given, and warnings for a lens outside its schedule, residual\n"
        "astigmatism over 0.75 D, corneal toricity of 2.50 D or more under a spherical\n"
        "GP, a rotation over 30 degrees, a prism or an add the lens does not provide.\n"
        "--json writes the fit as one JSON object; --fhir as an HL7 FHIR R4 contact\n"
        "lens VisionPrescription dated today, each eye's best option or its --choose\n"
        "type in minus cylinders, with --patient and --prescriber or those of the\n"
        "document --from-fhir read the spectacle prescription from (--fhir is refused\n"
        "without them). --fhir refuses a lens outside its schedule; --accept-outside\n"
        "writes it with a note saying so.\n"
        "fit --batch lines are EYE<TAB>RX[<TAB>K[<TAB>BC[<TAB>ROTATION]]] for one eye,\n"
        "EYE R or L, or two such groups on one line; empty fields are not given.\n"
        "Each is answered by the fit, which has empty lines, and a line of \".\" alone\n"
        "that no answer holds, to split the output at; with --json by one line.\n"
        "\nThe clinic calculations (a conversion with --cyl, --step, --schedule,\n"
        "--to-spectacle or --to-vd, over-refraction, keratometry, and the VD of\n"
        "--table) refuse a negative vertex distance or keratometry reading, and\n"
        "calculate but warn (\"clpower: warning: ...\" on standard error, and in\n"
        "JSON's \"warnings\") about a vertex distance below 5 mm (but not 0) or above\n"
        "25 mm, a power beyond +-40 D, a radius outside 5 to 11 mm, and keratometry\n"
        "meridians that are not 90 +- 5 degrees apart. clpower SPECTACLE VD and\n"
        "batch lines are not checked.\n"
        "\nA chart has at most " +
        std::to_string(kMaxChartRows) +
        " rows; STEP must be above 0, and a FROM above\n"
        "TO charts downwards.\n"
        "--csv writes fields separated by commas, quoting a field that holds a comma\n"
        "(a decimal comma of --separator , or of the region, say). --csv-semicolon\n"
        "separates them by semicolons, quoting one that holds a semicolon, and starts\n"
        "with a UTF-8 byte-order mark, as spreadsheets in languages with a decimal\n"
        "comma read CSV; numbers keep the separator in use, so give --separator , there.\n"
        "Option values and chart numbers are written like SPECTACLE and VD, with the\n"
        "same separator; --step and the chart's FROM, TO and STEP are exact decimals\n"
        "(at most 6 decimals, at most 10^6 in size).\n"
        "An argument of \"-\" and a letter is taken for an option; after \"--\" none is.\n"
        "\nThe default separator is the regional one of LC_ALL, LC_NUMERIC or LANG.\n"
        "Batch lines are SPECTACLE<TAB>VD, or SPHERE<TAB>CYL<TAB>AXIS<TAB>VD for a\n"
        "toric lens, answered by \"SPHERE CYL x AXIS<TAB>SE\". With --json each\n"
        "conversion is one JSON object on one line (see clpower(1) for its keys).\n"
        "In batch mode a failed line gives \"error<TAB>KIND<TAB>MESSAGE\", MESSAGE\n"
        "escaped like every message, so it holds no TAB; a UTF-8 byte-order mark at\n"
        "the start of the input is skipped.\n"
        "Messages show your text's TAB, LF and CR as \\t, \\n and \\r, other control\n"
        "bytes and bytes that are not UTF-8 as \\xHH, characters that are unseen or\n"
        "reorder the line (C1 controls, bidi controls, zero-width characters, U+FEFF)\n"
        "as \\u{HEX}, such as \\u{200b}, and a backslash as \\\\.\n"
        "Exit status: 0 on success, 1 when a calculation fails or standard input or\n"
        "output fails, 2 on bad usage, a bad schedule or a refused value, and for fit\n"
        "on a prescription, reading or FHIR document that cannot be read.\n";
    return text;
}

}  // namespace vertexcalc::cli
