// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

#include "calc/optics/schedule.h"

namespace vertexcalc {

// A schedule text larger than this is refused unread: no lens table is
// near it, and a page should not hang on a wrong file.
inline constexpr std::size_t kMaxScheduleBytes = 1 << 20;

// Reads a schedule written in JSON:
//   {"name": "soft-toric",
//    "description": "Typical soft toric lenses: check against the product's table",
//    "spheres": [{"from": -12.00, "to": -6.50, "step": 0.50}, {"from": -6.00, "to": 6.00, "step": 0.25}],
//    "cylinders": [-0.75, -1.25, -1.75, -2.25],
//    "axis_step": 10}
// "spheres" is required and "cylinders" optional: each a list whose items are
// single lenses (numbers) or bands {"from", "to", "step"} (from and to in
// either order, the span a whole number of steps). Cylinders are 0 or below;
// without any the schedule makes spherical lenses only. "axis_step", 1
// without it, is a whole number of degrees dividing 180. "name" defaults to
// `source`; "description" is for the reader. Numbers are read from their
// text as exact decimals (ReadDecimal), never through a binary double.
// Throws EScheduleError naming `source`, and the line and column (counted in
// characters from 1) of the value to blame where there is one, for a text
// over kMaxScheduleBytes, one that is not JSON, an unknown or repeated key,
// a value of the wrong type or not exact in millionths, a step not above 0,
// a band that does not end on a step, a lens listed twice (but where one
// band of several lenses starts on the lens another ends), a cylinder above 0
// or an axis step that does not divide 180.
//   ("{\"spheres\": [{\"from\": -6, \"to\": 6, \"step\": 0}]}", "my.json")
//       -> EScheduleError "my.json:1:44: the step must be above 0"
Schedule ReadSchedule(std::string_view text, std::string_view source);

}  // namespace vertexcalc
