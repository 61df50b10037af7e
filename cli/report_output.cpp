// SPDX-License-Identifier: MIT
#include "cli/report_output.h"

#include "calc/numbers/exact_decimal.h"
#include "calc/requests/lens_report_text.h"
#include "cli/text_escapes.h"

namespace vertexcalc::cli {

void WriteWarnings(const std::vector<Warning>& warnings, std::ostream& err) {
    for (const Warning& warning : warnings) {
        err << "clpower: warning: " << EscapeForTerminal(warning.message) << '\n';
    }
}

CommandOutput ReportOutput(const ClinicResult& result, const Options& options, char32_t separator) {
    const Notation notation{options.unicode, separator};
    LensReport shown = result.report;
    if (options.json) {
        // A step names its schedule with the separator; machine output reads the same in every locale.
        if (options.step) {
            shown.rounding->schedule = DecimalText(ReadDecimal(*options.step, separator), U'.');
        }
        return {LensReportJson(shown, notation, result.warnings) + "\n", result.warnings};
    }
    if (shown.rounding) {
        shown.rounding->schedule = EscapeForTerminal(shown.rounding->schedule);
    }
    return {LensReportText(shown, result.form, notation), result.warnings};
}

}  // namespace vertexcalc::cli
