// SPDX-License-Identifier: MIT
#include "calc/optics/schedule.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <utility>

namespace vertexcalc {

namespace {

// Half-millionths, the unit of GridPosition.
constexpr std::int64_t Halves(Decimal value) {
    return 2 * value.millionths;
}

bool Below(GridPosition x, Decimal value) {
    return x.floor < Halves(value);
}

bool Above(GridPosition x, Decimal value) {
    return x.floor > Halves(value) || (x.floor == Halves(value) && !x.onGrid);
}

}  // namespace

Schedule StepSchedule(Decimal step, std::string name) {
    assert(step.millionths > 0 && step.millionths <= Decimal::kReadLimit);
    const Decimal end{Decimal::kReadLimit / step.millionths * step.millionths};
    return {std::move(name), {Band{-end, end, step}}, {Band{-end, {0}, step}}, 1};
}

const Schedule& HundredthsSchedule() {
    static const Schedule hundredths = StepSchedule({10'000}, "0.01");
    return hundredths;
}

NearestLens FindNearestLens(std::span<const Band> bands, GridPosition position) {
    assert(!bands.empty());
    // The first band that does not end below the value.
    const auto band = std::partition_point(bands.begin(), bands.end(),
                                           [&](const Band& b) { return Above(position, b.to); });
    std::optional<Decimal> lower;
    std::optional<Decimal> upper;
    if (band == bands.end()) {
        lower = bands.back().to;
    } else if (Below(position, band->from)) {
        upper = band->from;
        if (band != bands.begin()) {
            lower = std::prev(band)->to;
        }
    } else {
        // Within the band: from <= value <= to.
        const std::int64_t offset = position.floor - Halves(band->from);
        const std::int64_t steps = offset / Halves(band->step);
        lower = Decimal{band->from.millionths + steps * band->step.millionths};
        upper = offset == steps * Halves(band->step) && position.onGrid ? *lower : *lower + band->step;
    }

    if (!lower || !upper) {
        return {lower ? *lower : *upper, true};
    }
    // Twice the value against the sum of its neighbours; a tie goes up.
    const std::int64_t twiceMidpoint = lower->millionths + upper->millionths;
    const bool nearerLower = position.floor < twiceMidpoint;
    return {nearerLower ? *lower : *upper, false};
}

bool Contains(std::span<const Band> bands, Decimal power) {
    const GridPosition exact{Halves(power), true};
    return std::any_of(bands.begin(), bands.end(), [&](const Band& band) {
        return !Below(exact, band.from) && !Above(exact, band.to) &&
               (power - band.from).millionths % band.step.millionths == 0;
    });
}

}  // namespace vertexcalc
