// SPDX-License-Identifier: MIT
#include "cli/run.h"

#include <istream>
#include <ostream>

#include "calc/calc_error.h"
#include "calc/correction.h"
#include "cli/batch.h"
#include "cli/cli_error.h"
#include "cli/options.h"
#include "cli/regional_separator.h"

namespace vertexcalc::cli {

namespace {

int Calculate(const Options& options, std::istream& in, std::ostream& out) {
    SetDecimalSeparator(options.separator ? *options.separator : RegionalDecimalSeparator());
    if (options.action == Action::Batch) {
        return RunBatch(in, out) ? kExitSuccess : kExitFailure;
    }
    out << CalcClPower(options.operands[0], options.operands[1]) << '\n';
    return kExitSuccess;
}

int Perform(const Options& options, std::istream& in, std::ostream& out) {
    switch (options.action) {
        case Action::ShowHelp:
            out << HelpText();
            return kExitSuccess;
        case Action::ShowVersion:
            out << "clpower " VERTEXCALC_VERSION "\n";
            return kExitSuccess;
        case Action::Calculate:
        case Action::Batch:
            break;
    }
    return Calculate(options, in, out);
}

}  // namespace

int Run(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err) {
    try {
        const int status = Perform(ParseOptions(args), in, out);
        if (!out.flush()) {
            throw OutputError("cannot write to standard output");
        }
        return status;
    } catch (const UsageError& error) {
        err << "clpower: " << error.what() << '\n'
            << Synopsis() << "Try 'clpower --help' for more information.\n";
        return kExitUsage;
    } catch (const CalcError& error) {
        err << WithFullStop(error.Message()) << '\n';
        return kExitFailure;
    } catch (const OutputError& error) {
        err << "clpower: " << error.what() << '\n';
        return kExitFailure;
    }
}

}  // namespace vertexcalc::cli
