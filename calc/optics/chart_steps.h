// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "calc/numbers/exact_decimal.h"

namespace vertexcalc {

// How many powers the range has from `from` to `to` by `step`, upwards or,
// for a `from` above `to`, downwards: from, from +- step, ... as long as each
// has not passed `to`, all exact, so `to` is the last one when it is a whole
// number of steps on and otherwise lies short of a step beyond the last;
// nullopt when that is more than `limit`. Needs step > 0.
//   (-1, 1, 0.25, 100) -> 9, (0, 0.3, 0.1, 100) -> 4, (0, 0.35, 0.1, 100) -> 4,
//   (0.35, 0, 0.1, 100) -> 4, (0, 0.999999, 1, 100) -> 1, (0, 100, 1, 100) -> nullopt
std::optional<std::uint64_t> PowerRangeCount(Decimal from, Decimal to, Decimal step, std::uint64_t limit);

// The power at `index` of the range that starts at `from` and goes by
// `step`, up or, for a negative `step`, down: from + index * step, exact.
// Needs `index` below the count PowerRangeCount gave for the range.
//   (-10, 0.25, 3) -> -9.25, (-1, 0.1, 10) -> 0, (0, 0.1, 3) -> 0.3, (0.3, -0.1, 3) -> 0
Decimal PowerInRange(Decimal from, Decimal step, std::uint64_t index);

}  // namespace vertexcalc
