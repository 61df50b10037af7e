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

// How many powers the range has from `from` up to `to`: the powers
// PowerInRange gives for index 0, 1, ... as long as each is not above `to`
// by more than 2^-50 (about 9e-16) of the larger of |from| and |to|, the
// difference rounded in the extended format; nullopt when that is more than
// `limit`. That overshoot lets a last power reach `to` when the binary forms
// of decimal numbers pass it by a hair (3 * 0.1 is 0.30000000000000004, a
// unit in the last place above the double 0.3), and is far below what 15
// digits show, so a row is never visibly beyond `to`. Needs from <= to and step > 0.
//   (-1, 1, 0.25, 100) -> 9, (0, 0.3, 0.1, 100) -> 4, (0, 0.99999999, 1, 100) -> 1,
//   (0, 1e9, 1, 100) -> nullopt
std::optional<std::uint64_t> PowerRangeCount(double from, double to, double step, std::uint64_t limit);

}  // namespace vertexcalc
