// SPDX-License-Identifier: MIT
#include "cli/run.h"

#include <istream>
#include <ostream>

#include "calc/calc_error.h"
#include "calc/correction.h"
#include "cli/batch.h"
#include "cli/chart.h"
#include "cli/cli_error.h"
#include "cli/conversion.h"
#include "cli/options.h"
#include "cli/regional_separator.h"

namespace vertexcalc::cli {

namespace {

int Calculate(const Options& options, std::istream& in, std::ostream& out) {
    const char32_t separator = options.separator ? *options.separator : RegionalDecimalSeparator();
    switch (options.action) {
        case Action::Batch:
            return RunBatch(in, out, options.direction, separator) ? kExitSuccess : kExitFailure;
        case Action::Table:
            return WriteChart(options, separator, out) ? kExitSuccess : kExitFailure;
        default:
            out << ConversionLine(options, separator) << '\n';
            return kExitSuccess;
    }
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
        case Action::Table:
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
