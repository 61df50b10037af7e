// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

namespace vertexcalc {

// The power at `index` of the range that starts at `from` and goes up by
// `step`: from + index * step, with the product and the sum each rounded in
// the extended format and the sum stored as a double. Each power is computed
// from the index, so rounding does not build up along the range.
//   (-10, 0.25, 3) -> -9.25, (0, 0.1, 3) -> 0.30000000000000004
// Throws EOverflow when the power is beyond the double range.
double PowerInRange(double from, double step, std::uint64_t index);

// How many powers the range has from `from` up to `to`: 1 + the largest
// integer not above (to - from) / step + 2^-20, the difference and the
// quotient each rounded in the extended format; nullopt when that is more
// than `limit`. The 2^-20 lets a last power reach `to` when the binary forms
// of decimal numbers overshoot it by a hair: 3 * 0.1 is 0.30000000000000004.
// Needs from <= to and step > 0.
//   (-1, 1, 0.25, 100) -> 9, (0, 0.3, 0.1, 100) -> 4, (0, 1e9, 1, 100) -> nullopt
std::optional<std::uint64_t> PowerRangeCount(double from, double to, double step, std::uint64_t limit);

}  // namespace vertexcalc
