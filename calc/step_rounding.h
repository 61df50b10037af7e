// SPDX-License-Identifier: MIT
#pragma once

namespace vertexcalc {

// The multiple of `step` nearest to `value`; of two equally near, the more
// positive one (ties toward plus). Which multiple is nearest is decided
// exactly, from the remainder of value by step; the multiple is then value
// plus its distance to it, added in the extended format and stored as a double.
// `step` is positive and finite.
//   (-2.879, 0.25) -> -3, (2.125, 0.25) -> 2.25, (-2.125, 0.25) -> -2, (0.3, 0.1) -> 0.30000000000000004
// Throws EOverflow when the multiple is beyond the double range.
double RoundToStep(double value, double step);

}  // namespace vertexcalc
