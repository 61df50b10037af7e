// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "calc/clinical_notation.h"
#include "calc/lens_report.h"

namespace vertexcalc {

// A conversion's report as text, each line ending in "\n": the exact lens
// (a power, or "SPHERE CYL x AXIS" written in `form`), for a toric lens
// "SE: " and its spherical equivalent, and with a rounding
// "Rounded to NAME: LENS" in clinical notation, flagged where a power lay
// outside the schedule, then each meridian's error:
//   "-2.87907869481766\n"
//   "Rounded to 0.25: -3.00 DS\n"
//   "Error: -0.120921305182342\n"
// and for a toric lens, one line per meridian, the sphere's first:
//   "Meridian 180: -8.12274368231047 to -8.00, error 0.122743682310469\n"
std::string LensReportText(const LensReport& report, CylinderForm form, const Notation& notation);

}  // namespace vertexcalc
