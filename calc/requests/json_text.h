// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/numbers/exact_decimal.h"
#include "calc/optics/clinical_notation.h"
#include "calc/optics/lens.h"
#include "calc/optics/toric.h"
#include "calc/requests/plausibility.h"

namespace vertexcalc {

// The pieces of the JSON texts the front ends print, the same bytes in
// every locale.

// A computed value: FloatToText's 15 digits with "." (always a valid JSON number).
//   -8.122743682310469 -> -8.12274368231047, 1e-20 -> 1E-20
std::string JsonNumber(double value);

// An exact decimal with at least two decimals and no plus sign: -8 -> -8.00, 0.125 -> 0.125.
std::string JsonDecimal(Decimal value);

// A JSON string; bytes that are not UTF-8 become U+FFFD, control characters are escaped.
std::string JsonString(const std::string& text);

// {"sphere":S,"cylinder":C,"axis":A then `more` and "}": computed values,
// the axis null without a cylinder.
//   ({-3, -1.5, 180}) -> {"sphere":-3,"cylinder":-1.5,"axis":180}
std::string JsonPrescription(const Prescription& prescription, std::string_view more = "");

// A lens to order: its exact decimals, the axis null for a sphere, and its
// clinical notation with "." (unicode as `notation` says).
//   {-8, -1.5, 180} -> {"sphere":-8.00,"cylinder":-1.50,"axis":180,"text":"-8.00 -1.50 x 180"}
std::string JsonLens(const Lens& lens, const Notation& notation);

// [{"field":...,"message":...},...]
std::string JsonWarnings(const std::vector<Warning>& warnings);

}  // namespace vertexcalc
