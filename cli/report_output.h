// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "calc/lens_report.h"
#include "cli/options.h"

namespace vertexcalc::cli {

// What clpower writes for one conversion's report, each line ending in "\n".
// With --json the object LensReportJson writes. Otherwise the exact lens as
// before (a power, or "SPHERE CYL x AXIS" written in `form`), for a toric
// lens "SE: " and its spherical equivalent, and with a rounding
// "Rounded to NAME: LENS" in clinical notation, flagged where a power lay
// outside the schedule, then each meridian's error:
//   "-2.87907869481766\n"
//   "Rounded to 0.25: -3.00 DS\n"
//   "Error: -0.120921305182342\n"
// and for a toric lens, one line per meridian, the sphere's first:
//   "Meridian 180: -8.12274368231047 to -8.00, error 0.122743682310469\n"
std::string ReportOutput(const LensReport& report, const Options& options, CylinderForm form,
                         char32_t separator);

}  // namespace vertexcalc::cli
