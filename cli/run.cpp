// SPDX-License-Identifier: MIT
#include "cli/run.h"

#include <istream>
#include <new>
#include <ostream>

#include "calc/numbers/calc_error.h"
#include "calc/requests/calc_cl_power.h"
#include "calc/requests/field_values.h"
#include "calc/requests/vision_prescription.h"
#include "cli/batch.h"
#include "cli/chart.h"
#include "cli/cli_error.h"
#include "cli/conversion.h"
#include "cli/fit_command.h"
#include "cli/keratometry_command.h"
#include "cli/options.h"
#include "cli/over_refraction_command.h"
#include "cli/regional_separator.h"
#include "cli/text_escapes.h"

namespace vertexcalc::cli {

namespace {

char32_t SeparatorOf(const Options& options) {
    return options.separator ? *options.separator : RegionalDecimalSeparator();
}

// The result on standard output; each warning on standard error, after it.
void Write(const CommandOutput& output, std::ostream& out, std::ostream& err) {
    out << output.text << std::flush;
    WriteWarnings(output.warnings, err);
}

int Perform(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    bool succeeded = true;
    switch (options.action) {
        case Action::Calculate:
            Write(ConversionOutput(options, SeparatorOf(options)), out, err);
            break;
        case Action::OverRefraction:
            Write(OverRefractionOutput(options, SeparatorOf(options)), out, err);
            break;
        case Action::Keratometry:
            Write(KeratometryOutput(options, SeparatorOf(options)), out, err);
            break;
        case Action::Batch:
            succeeded = RunBatch(in, out, {options.direction, SeparatorOf(options), options.json});
            break;
        case Action::Table:
            succeeded = WriteChart(options, SeparatorOf(options), out, err);
            break;
        case Action::Fit:
            Write(FitOutput(options, SeparatorOf(options)), out, err);
            break;
        case Action::FitBatch:
            succeeded = RunFitBatch(options, SeparatorOf(options), in, out);
            break;
        case Action::ShowHelp:
            out << HelpText();
            break;
        case Action::ShowVersion:
            out << "clpower " VERTEXCALC_VERSION "\n";
            break;
    }
    return succeeded ? kExitSuccess : kExitFailure;
}

int ReportBadInput(const CalcError& error, std::ostream& err) {
    err << "clpower: " << EscapeForTerminal(error.Message()) << '\n';
    return kExitUsage;
}

}  // namespace

int Run(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err) {
    try {
        const int status = Perform(ParseOptions(args), in, out, err);
        if (!out.flush()) {
            throw StreamError("cannot write to standard output");
        }
        return status;
    } catch (const UsageError& error) {
        err << "clpower: " << EscapeForTerminal(error.what()) << '\n'
            << Synopsis() << "Try 'clpower --help' for more information.\n";
        return kExitUsage;
    } catch (const EFieldError& error) {
        // Bad input, not a bad command line: its message names the field.
        return ReportBadInput(error, err);
    } catch (const EFhirError& error) {
        return ReportBadInput(error, err);
    } catch (const CalcError& error) {
        err << "clpower: " << EscapeForTerminal(WithFullStop(error.Message())) << '\n';
        return kExitFailure;
    } catch (const StreamError& error) {
        err << "clpower: " << error.what() << '\n';
        return kExitFailure;
    } catch (const std::bad_alloc&) {
        // A message, not std::terminate: a batch of huge lines can exhaust memory.
        err << "clpower: out of memory\n";
        return kExitFailure;
    }
}

}  // namespace vertexcalc::cli
