// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "calc/over_refraction.h"
#include "cli/options.h"

namespace vertexcalc::cli {

// A rotation as the examiner sees it: whole degrees from 0 to 90 and L or R
// (either case).
//   "15L" -> {15, Left}, "5r" -> {5, Right}, "0R" -> {0, Right}
// Throws UsageError "--rotation must be whole degrees and L or R, as 15L or 15R, not '15'".
LensRotation ReadRotation(std::string_view text);

// What clpower over-refraction writes (ReportOutput): the lens to order
// when the trial lens --lens, worn with --rotation, is over-refracted with
// --over at --vd, in minus form unless --plus-cyl, with its spherical
// equivalent and, with --step or --schedule, rounded.
//   --lens -2 -1.25 180 --over 0.5 -0.5 90 -> "-2 -0.75 x 180\nSE: -2.375\n"
// Throws UsageError for a bad option value, CalcError as the calculation does.
std::string OverRefractionOutput(const Options& options, char32_t separator);

}  // namespace vertexcalc::cli
