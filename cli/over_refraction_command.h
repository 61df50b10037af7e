// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "cli/options.h"
#include "cli/report_output.h"

namespace vertexcalc::cli {

// What clpower over-refraction writes (ReportOutput): the lens to order
// when the trial lens --lens, worn with --rotation, is over-refracted with
// --over at --vd, in minus form unless --plus-cyl, with its spherical
// equivalent and, with --step or --schedule, rounded. The rotation follows
// LARS, as the examiner sees it facing the patient: 15L means the lens
// turned to the examiner's left and sits at its axis minus 15.
//   --lens -2 -1.25 180 --over 0.5 -0.5 90 -> "-2 -0.75 x 180\nSE: -2.375\n"
// Throws UsageError for a bad option value, CalcError as the calculation does.
CommandOutput OverRefractionOutput(const Options& options, char32_t separator);

}  // namespace vertexcalc::cli
