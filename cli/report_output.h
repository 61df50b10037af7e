// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "calc/lens_report.h"
#include "cli/options.h"

namespace vertexcalc::cli {

// What clpower writes for one conversion's report: with --json the object
// LensReportJson writes and "\n", otherwise LensReportText in `form`, in
// clinical notation with --unicode's symbols and the separator.
std::string ReportOutput(const LensReport& report, const Options& options, CylinderForm form,
                         char32_t separator);

}  // namespace vertexcalc::cli
