// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "cli/options.h"
#include "cli/report_output.h"

namespace vertexcalc::cli {

// What clpower keratometry writes: for each radius (mm) of options.operands
// its corneal power, "EXACT D (ROUNDED D)" with the power also to two
// decimals (halfway up); with --dioptres, for one power its radius
// "EXACT mm (ROUNDED mm)". Two radii are followed by the meridian of each
// (from --meridians, 180 and 90 without it) and the corneal astigmatism as
// a minus cylinder, "Corneal astigmatism: CYL x AXIS (ROUNDED x AXIS)".
//   {"7.80"} -> "43.2692307692308 D (43.27 D)\n"
//   {"7.80", "7.50"} -> "43.2692307692308 D (43.27 D) at 180\n45 D (45.00 D) at 90\n"
//                       "Corneal astigmatism: -1.73076923076923 x 180 (-1.73 x 180)\n"
// A negative radius or power is refused; a radius outside 5 to 11 mm, given
// or found, and meridians not 90° ± 5° apart are warned about.
// Throws UsageError for a bad --index (it must be above 1) or --meridians,
// a negative reading, or two readings with --dioptres; CalcError for a reading that is not a
// number and as the calculation does.
CommandOutput KeratometryOutput(const Options& options, char32_t separator);

}  // namespace vertexcalc::cli
