// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <ostream>
#include <vector>

#include "calc/requests/clinic_requests.h"
#include "calc/requests/lens_report.h"
#include "cli/options.h"

namespace vertexcalc::cli {

// What a command writes: its text for standard output and the warnings
// for standard error.
struct CommandOutput {
    std::string text;
    std::vector<Warning> warnings;
};

// Each warning on its own line, "clpower: warning: MESSAGE", escaped like
// every message.
void WriteWarnings(const std::vector<Warning>& warnings, std::ostream& err);

// What clpower writes for one conversion's result: with --json the object
// LensReportJson writes, with the warnings, and "\n"; otherwise
// LensReportText in the result's form, in clinical notation with
// --unicode's symbols and the separator, the schedule's name escaped like
// every user text.
CommandOutput ReportOutput(const ClinicResult& result, const Options& options, char32_t separator);

}  // namespace vertexcalc::cli
