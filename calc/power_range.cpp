// SPDX-License-Identifier: MIT
#include "calc/power_range.h"

#include <algorithm>
#include <cmath>
#include <compare>

#include "calc/extended.h"
#include "calc/stored_value.h"

namespace vertexcalc {

namespace {

// 2^-50: the overshoot a power may have, as a part of the larger of |from| and |to|.
constexpr Extended kOvershootPart{Extended::kBias - 50, Extended::kIntegerBit};

// The power at `index` before it is stored as a double. A 64-bit index times
// a double, plus a double, stays far inside the extended range.
Extended UnstoredPower(double from, double step, std::uint64_t index) {
    const Extended offset = Multiply(FromUint64(index), FromDouble(step)).value;
    return Add(FromDouble(from), offset).value;
}

}  // namespace

double PowerInRange(double from, double step, std::uint64_t index) {
    return Stored(UnstoredPower(from, step, index));
}

std::optional<std::uint64_t> PowerRangeCount(double from, double to, double step, std::uint64_t limit) {
    const Extended end = FromDouble(to);
    const Extended overshoot =
        Multiply(FromDouble(std::max(std::fabs(from), std::fabs(to))), kOvershootPart).value;
    const auto counts = [&](std::uint64_t index) {
        const FloatResult<double> power = ToDouble(UnstoredPower(from, step, index));
        return power && Compare(Subtract(FromDouble(power.value), end).value, overshoot) !=
                            std::partial_ordering::greater;
    };
    if (counts(limit)) {
        return std::nullopt;
    }
    // The powers never fall as the index grows, so the ones that count come
    // before the first one that does not: find it by halving, with the power
    // at `below` counting (the first one, FROM, always does) and the one at `beyond` not.
    std::uint64_t below = 0;
    std::uint64_t beyond = limit;
    while (beyond - below > 1) {
        const std::uint64_t middle = below + (beyond - below) / 2;
        (counts(middle) ? below : beyond) = middle;
    }
    return beyond;
}

}  // namespace vertexcalc
