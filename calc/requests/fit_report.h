// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "calc/optics/clinical_notation.h"
#include "calc/requests/eye_fit.h"

namespace vertexcalc {

// The texts of a fit, the same bytes from every front end.

// The table a fitter reads: one row per eye and lens type, the lens to
// order first, the best option of each eye marked, then the details of
// each option (exact values, meridians, base curve and tear lens), then the
// warnings. Ends with a newline.
std::string FitText(const Fit& fit, const Notation& notation);

// One JSON object on one line, without a newline; every key is documented
// in the man page.
std::string FitJson(const Fit& fit, const Notation& notation);

// The order to copy or print: the date, the vertex distance, and for each
// eye the chosen option's lens type, lens, schedule and, for a GP lens, the
// base curve. `chosen[i]` is the index of the option ordered for eye i
// (its best one when the vector is shorter). Ends with a newline.
std::string OrderText(const Fit& fit, const std::vector<std::size_t>& chosen, std::string_view date,
                      const Notation& notation);

}  // namespace vertexcalc
