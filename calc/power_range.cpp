// SPDX-License-Identifier: MIT
#include "calc/power_range.h"

#include <compare>

#include "calc/extended.h"
#include "calc/stored_value.h"

namespace vertexcalc {

namespace {

// How far below the next whole number of steps a range may end and still reach it.
constexpr Extended kRangeSlack{Extended::kBias - 20, Extended::kIntegerBit};

// The largest integer not above a non-negative x that is below 2^64.
std::uint64_t Floor(Extended x) {
    const std::uint64_t nearest = ToUint64(RoundToInteger(x));
    return Compare(FromUint64(nearest), x) == std::partial_ordering::greater ? nearest - 1 : nearest;
}

}  // namespace

double PowerInRange(double from, double step, std::uint64_t index) {
    // A 64-bit index times a double, plus a double, stays far inside the
    // extended range; only the store as a double can overflow.
    const Extended offset = Multiply(FromUint64(index), FromDouble(step)).value;
    return Stored(Add(FromDouble(from), offset).value);
}

std::optional<std::uint64_t> PowerRangeCount(double from, double to, double step, std::uint64_t limit) {
    // Neither step can overflow: the quotient of two doubles is far inside the extended range.
    const Extended span = Subtract(FromDouble(to), FromDouble(from)).value;
    const Extended steps = Add(Divide(span, FromDouble(step)).value, kRangeSlack).value;
    if (Compare(steps, FromUint64(limit)) != std::partial_ordering::less) {
        return std::nullopt;
    }
    return Floor(steps) + 1;
}

}  // namespace vertexcalc
