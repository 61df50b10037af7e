// SPDX-License-Identifier: MIT
#include "cli/options.h"

#include <algorithm>
#include <array>
#include <utility>

#include "calc/decimal_separator.h"
#include "calc/utf8.h"
#include "cli/cli_error.h"

namespace vertexcalc::cli {

namespace {

// Options that choose the same thing exclude each other.
enum class Choice { None, Action, CylinderForm };

// One "--name" option: how it is shown in the help and what it does to the options.
struct OptionEntry {
    std::string_view name;       // without the leading "--"
    std::string_view valueName;  // empty for an option without a value
    std::string_view description;
    Choice choice;
    void (*apply)(Options& options, std::string_view value);
};

void ApplySeparator(Options& options, std::string_view value) {
    options.separator = DecodeSingleUtf8(value);
    if (!options.separator) {
        throw UsageError("--separator takes exactly one character, not '" + std::string(value) + "'");
    }
    if (!IsUsableDecimalSeparator(*options.separator)) {
        throw UsageError("--separator cannot be '" + std::string(value) +
                         "': numbers and batch lines use digits, +, -, e, E, white space and control "
                         "characters");
    }
}

constexpr OptionEntry kOptions[] = {
    {"separator", "C", "decimal separator to read and write numbers with", Choice::None, ApplySeparator},
    {"to-spectacle", "", "convert a contact lens power into the spectacle power", Choice::None,
     [](Options& options, std::string_view) { options.direction = VertexDirection::ToSpectacle; }},
    {"cyl", "CYL", "cylinder of a toric prescription, with --axis", Choice::None,
     [](Options& options, std::string_view value) { options.cylinder = value; }},
    {"axis", "AXIS", "cylinder axis in whole degrees, 0 (written 180) to 180", Choice::None,
     [](Options& options, std::string_view value) { options.axis = value; }},
    {"minus-cyl", "", "write the cylinder in minus form", Choice::CylinderForm,
     [](Options& options, std::string_view) { options.form = CylinderForm::Minus; }},
    {"plus-cyl", "", "write the cylinder in plus form", Choice::CylinderForm,
     [](Options& options, std::string_view) { options.form = CylinderForm::Plus; }},
    {"step", "S", "also show the powers rounded to multiples of S", Choice::None,
     [](Options& options, std::string_view value) { options.step = value; }},
    {"table", "", "print a chart of the powers FROM to TO by STEP at VD", Choice::Action,
     [](Options& options, std::string_view) { options.action = Action::Table; }},
    {"csv", "", "print the chart as CSV", Choice::None,
     [](Options& options, std::string_view) { options.csv = true; }},
    {"batch", "", "calculate each SPECTACLE<TAB>VD line of standard input", Choice::Action,
     [](Options& options, std::string_view) { options.action = Action::Batch; }},
    {"help", "", "show this help and exit", Choice::None,
     [](Options& options, std::string_view) { options.action = Action::ShowHelp; }},
    {"version", "", "show the version and exit", Choice::None,
     [](Options& options, std::string_view) { options.action = Action::ShowVersion; }},
};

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
    const auto* found = std::find_if(std::begin(kOptions), std::end(kOptions),
                                     [&](const OptionEntry& entry) { return entry.name == name; });
    if (found == std::end(kOptions)) {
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

void CheckCombination(const Options& options) {
    const struct {
        bool given;
        std::string_view name;
        bool toric;
    } given[] = {
        {options.cylinder.has_value(), "--cyl", true},
        {options.axis.has_value(), "--axis", true},
        {options.form == CylinderForm::Minus, "--minus-cyl", true},
        {options.form == CylinderForm::Plus, "--plus-cyl", true},
        {options.step.has_value(), "--step", false},
        {options.csv, "--csv", false},
    };
    for (const auto& option : given) {
        if (option.given && options.action == Action::Batch) {
            throw UsageError(std::string(option.name) + " does not go with --batch");
        }
        if (option.given && option.toric && options.action == Action::Table) {
            throw UsageError(std::string(option.name) + " does not go with --table");
        }
    }
    if (options.csv && options.action != Action::Table) {
        throw UsageError("--csv needs --table");
    }
    if (options.cylinder.has_value() != options.axis.has_value()) {
        throw UsageError(options.cylinder ? "--cyl needs --axis" : "--axis needs --cyl");
    }
    if (options.form && !options.cylinder) {
        throw UsageError(options.form == CylinderForm::Minus ? "--minus-cyl needs --cyl"
                                                             : "--plus-cyl needs --cyl");
    }
}

std::span<const std::string_view> OperandNames(const Options& options) {
    static constexpr std::array<std::string_view, 2> kConversion{"SPECTACLE", "VD"};
    static constexpr std::array<std::string_view, 2> kReverseConversion{"CONTACT", "VD"};
    static constexpr std::array<std::string_view, 4> kTable{"FROM", "TO", "STEP", "VD"};
    std::span<const std::string_view> names;
    switch (options.action) {
        case Action::Calculate:
            names = options.direction == VertexDirection::ToSpectacle ? kReverseConversion : kConversion;
            break;
        case Action::Table:
            names = kTable;
            break;
        case Action::Batch:
        case Action::ShowHelp:
        case Action::ShowVersion:
            break;
    }
    return names;
}

void CheckOperands(const Options& options) {
    const std::span<const std::string_view> names = OperandNames(options);
    if (options.operands.size() > names.size()) {
        throw UsageError("unexpected argument '" + std::string(options.operands[names.size()]) + "'");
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
        std::string_view value;
        if (entry.valueName.empty()) {
            if (equals != std::string_view::npos) {
                throw UsageError("option '--" + std::string(entry.name) + "' takes no value");
            }
        } else if (equals != std::string_view::npos) {
            value = nameAndValue.substr(equals + 1);
        } else if (i + 1 < args.size() && !LooksLikeOption(args[i + 1])) {
            value = args[++i];
        } else {
            throw UsageError(
                "option '--" + std::string(entry.name) + "' needs a value" +
                (i + 1 < args.size() ? ", not the option '" + std::string(args[i + 1]) + "'" : ""));
        }
        CheckNotChosenBefore(entry, given);
        given.push_back(&entry);
        entry.apply(options, value);
        if (options.action == Action::ShowHelp || options.action == Action::ShowVersion) {
            return options;
        }
    }
    CheckCombination(options);
    CheckOperands(options);
    return options;
}

std::string_view Synopsis() {
    return "Usage: clpower [OPTION]... SPECTACLE VD\n"
           "       clpower [OPTION]... SPHERE VD --cyl CYL --axis AXIS\n"
           "       clpower [OPTION]... --to-spectacle CONTACT VD\n"
           "       clpower [OPTION]... --table FROM TO STEP VD\n"
           "       clpower [--separator C] [--to-spectacle] --batch\n";
}

std::string HelpText() {
    std::string text(Synopsis());
    text +=
        "\nPrints the power of the contact lens that corrects like a spectacle lens of\n"
        "power SPECTACLE (dioptres) at vertex distance VD (millimetres); with\n"
        "--to-spectacle, the spectacle power for a contact lens of power CONTACT.\n"
        "A toric prescription SPHERE --cyl CYL --axis AXIS is converted meridian\n"
        "by meridian and written \"SPHERE CYL x AXIS\", in the cylinder form of\n"
        "the input unless --minus-cyl or --plus-cyl asks for one.\n\nOptions:\n";
    for (const OptionEntry& entry : kOptions) {
        std::string option = "  --" + std::string(entry.name);
        if (!entry.valueName.empty()) {
            option.append(" ").append(entry.valueName);
        }
        option.resize(std::max<std::size_t>(option.size() + 2, 18), ' ');
        text += option + std::string(entry.description) + "\n";
    }
    text +=
        "\nWith --step the rounded values follow the exact ones on the same line,\n"
        "\"EXACT (rounded to S: ROUNDED)\", or in a column of the chart; each is\n"
        "rounded from its exact value, halfway ones toward plus.\n"
        "A chart has at most " +
        std::to_string(kMaxChartRows) +
        " rows; FROM must not be above TO, STEP above 0.\n"
        "Option values and chart numbers are read like SPECTACLE and VD.\n"
        "An argument of \"-\" and a letter is taken for an option; after \"--\" none is.\n"
        "\nThe default separator is the regional one of LC_ALL, LC_NUMERIC or LANG.\n"
        "In batch mode a failed line gives \"error<TAB>KIND<TAB>MESSAGE\", with any\n"
        "backslash, TAB, CR and LF in MESSAGE written \\\\, \\t, \\r and \\n; a UTF-8\n"
        "byte-order mark at the start of the input is skipped.\n"
        "Messages show control characters in your text as \\t, \\n, \\r or \\xHH\n"
        "and a backslash as \\\\.\n"
        "Exit status: 0 on success, 1 when a calculation fails or standard input or\n"
        "output fails, 2 on bad usage.\n";
    return text;
}

}  // namespace vertexcalc::cli
