// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <vector>

#include "calc/arith/exact_sum.h"
#include "calc/numbers/exact_decimal.h"

namespace vertexcalc {

// Lenses made in a range: from, from + step, ..., to. Holds from <= to and
// step > 0, with to - from a whole number of steps; a single lens is a band
// with from == to.
struct Band {
    Decimal from;
    Decimal to;
    Decimal step;

    friend constexpr bool operator==(const Band&, const Band&) = default;
};

// Which lenses exist. Bands are sorted and list no lens twice, except that
// a band of several lenses may start on the lens where another such band ends. Cylinders are written in
// minus form, so they are 0 or below, and 0 (no cylinder) is always among
// them; a schedule with no other cylinder makes spherical lenses only.
// The axis step divides 180.
struct Schedule {
    std::string name;
    std::vector<Band> spheres;
    std::vector<Band> cylinders{Band{{0}, {0}, {1}}};
    int axisStep = 1;

    friend bool operator==(const Schedule&, const Schedule&) = default;
};

// The multiples of `step` from -10^6 to 10^6 as spheres and from -10^6 to 0
// as cylinders, any axis: what --step asks for. `name` is the step's text.
//   (0.25, "0.25") -> spheres {-1000000, 1000000, 0.25}, cylinders {-1000000, 0, 0.25}, axis step 1
// `step` is above 0 and at most 10^6.
Schedule StepSchedule(Decimal step, std::string name);

// StepSchedule(0.01): how a value is shown to the hundredth beside its
// exact digits.
const Schedule& HundredthsSchedule();

// The lens of `bands` nearest to the exact value at `position`; of two
// equally near, the more positive one. `outside` is true when the value is
// below the lowest lens or above the highest, where the nearest is the end.
//   quarter spheres, 2.125 -> {2.25, false}; soft spheres, 9.1 -> {8, true}
struct NearestLens {
    Decimal power;
    bool outside = false;

    friend constexpr bool operator==(NearestLens, NearestLens) = default;
};
NearestLens FindNearestLens(std::span<const Band> bands, GridPosition position);

// Whether `power` is one of the lenses of `bands`.
bool Contains(std::span<const Band> bands, Decimal power);

}  // namespace vertexcalc
