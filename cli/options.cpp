// SPDX-License-Identifier: MIT
#include "cli/options.h"

#include <algorithm>

#include "calc/utf8.h"
#include "cli/cli_error.h"

namespace vertexcalc::cli {

namespace {

// One "--name" option: how it is shown in the help and what it does to the options.
struct OptionSpec {
    std::string_view name;       // without the leading "--"
    std::string_view valueName;  // empty for an option without a value
    std::string_view description;
    void (*apply)(Options& options, std::string_view value);
};

void ApplySeparator(Options& options, std::string_view value) {
    options.separator = DecodeSingleUtf8(value);
    if (!options.separator) {
        throw UsageError("--separator takes exactly one character, not '" + std::string(value) + "'");
    }
}

constexpr OptionSpec kOptionSpecs[] = {
    {"separator", "C", "decimal separator to read and write numbers with", ApplySeparator},
    {"batch", "", "calculate each SPECTACLE<TAB>VD line of standard input",
     [](Options& options, std::string_view) { options.action = Action::Batch; }},
    {"help", "", "show this help and exit",
     [](Options& options, std::string_view) { options.action = Action::ShowHelp; }},
    {"version", "", "show the version and exit",
     [](Options& options, std::string_view) { options.action = Action::ShowVersion; }},
};

const OptionSpec& FindOption(std::string_view name) {
    const auto* found = std::find_if(std::begin(kOptionSpecs), std::end(kOptionSpecs),
                                     [&](const OptionSpec& spec) { return spec.name == name; });
    if (found == std::end(kOptionSpecs)) {
        throw UsageError("unknown option '--" + std::string(name) + "'");
    }
    return *found;
}

void CheckOperands(const Options& options) {
    const std::size_t expected = options.action == Action::Calculate ? 2 : 0;
    if (options.operands.size() > expected) {
        throw UsageError("unexpected argument '" + std::string(options.operands[expected]) + "'");
    }
    if (options.operands.size() < expected) {
        throw UsageError(options.operands.empty() ? "missing SPECTACLE and VD" : "missing VD");
    }
}

}  // namespace

Options ParseOptions(std::span<const std::string_view> args) {
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || !arg.starts_with("--")) {
            options.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::string_view nameAndValue = arg.substr(2);
        const std::size_t equals = nameAndValue.find('=');
        const OptionSpec& spec = FindOption(nameAndValue.substr(0, equals));
        std::string_view value;
        if (spec.valueName.empty()) {
            if (equals != std::string_view::npos) {
                throw UsageError("option '--" + std::string(spec.name) + "' takes no value");
            }
        } else if (equals != std::string_view::npos) {
            value = nameAndValue.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            throw UsageError("option '--" + std::string(spec.name) + "' needs a value");
        }
        spec.apply(options, value);
        if (options.action == Action::ShowHelp || options.action == Action::ShowVersion) {
            return options;
        }
    }
    CheckOperands(options);
    return options;
}

std::string_view Synopsis() {
    return "Usage: clpower [--separator C] SPECTACLE VD\n"
           "       clpower [--separator C] --batch\n";
}

std::string HelpText() {
    std::string text(Synopsis());
    text +=
        "\nPrints the power of the contact lens that corrects like a spectacle lens of\n"
        "power SPECTACLE (dioptres) at vertex distance VD (millimetres).\n\nOptions:\n";
    for (const OptionSpec& spec : kOptionSpecs) {
        std::string option = "  --" + std::string(spec.name);
        if (!spec.valueName.empty()) {
            option += " " + std::string(spec.valueName);
        }
        option.resize(std::max<std::size_t>(option.size() + 2, 17), ' ');
        text += option + std::string(spec.description) + "\n";
    }
    text +=
        "\nThe default separator is the regional one of LC_ALL, LC_NUMERIC or LANG.\n"
        "In batch mode a failed line gives \"error<TAB>KIND<TAB>MESSAGE\".\n"
        "Exit status: 0 on success, 1 when a calculation fails, 2 on bad usage.\n";
    return text;
}

}  // namespace vertexcalc::cli
