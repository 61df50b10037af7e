// SPDX-License-Identifier: MIT
#include "cli/report_output.h"

#include "calc/lens_report_text.h"

namespace vertexcalc::cli {

std::string ReportOutput(const LensReport& report, const Options& options, CylinderForm form,
                         char32_t separator) {
    const Notation notation{options.unicode, separator};
    return options.json ? LensReportJson(report, notation) + "\n" : LensReportText(report, form, notation);
}

}  // namespace vertexcalc::cli
