// SPDX-License-Identifier: MIT
#include "calc/optics/chart_steps.h"

namespace vertexcalc {

namespace {

// Millionths as unsigned: differences and sums of powers in range wrap
// around and back, so they come out exact even where the signed ones would overflow.
std::uint64_t Unsigned(Decimal value) {
    return static_cast<std::uint64_t>(value.millionths);
}

}  // namespace

std::optional<std::uint64_t> PowerRangeCount(Decimal from, Decimal to, Decimal step, std::uint64_t limit) {
    const std::uint64_t span = from <= to ? Unsigned(to) - Unsigned(from) : Unsigned(from) - Unsigned(to);
    const std::uint64_t stepsToEnd = span / Unsigned(step);
    if (stepsToEnd >= limit) {
        return std::nullopt;
    }
    return stepsToEnd + 1;
}

Decimal PowerInRange(Decimal from, Decimal step, std::uint64_t index) {
    return {static_cast<std::int64_t>(Unsigned(from) + index * Unsigned(step))};
}

}  // namespace vertexcalc
