// SPDX-License-Identifier: MIT
#pragma once

#include "calc/numbers/exact_decimal.h"
#include "calc/optics/lens.h"
#include "calc/optics/schedule.h"
#include "calc/optics/toric.h"

namespace vertexcalc {

// The same lens written in the other cylinder form: sphere + cylinder,
// minus the cylinder, the axis turned by 90 degrees. Exact; a sphere stays as it is.
//   {-8, -1.5, 180} -> {-9.5, 1.5, 90}
Lens Transposed(const Lens& lens);

// `lens`, given in minus form, written in `form`.
Lens InForm(const Lens& lens, CylinderForm form);

// A lens rounded to a schedule, in minus form, and whether a power lay
// beyond the schedule's range (rounded to its end, never left out).
struct RoundedLens {
    Lens lens;
    bool sphereOutside = false;
    bool cylinderOutside = false;

    bool InSchedule() const { return !sphereOutside && !cylinderOutside; }
    friend constexpr bool operator==(const RoundedLens&, const RoundedLens&) = default;
};

// The lens of `schedule` for the exact lens `exact` (cylinder 0 or
// below), rounded once, in minus form, so that either cylinder form writes
// the same lens. Every comparison is exact (ExactSum against decimals):
//  - the cylinder goes to the nearest one the schedule has, 0 included; of
//    two equally near, the smaller (so one below half the smallest cylinder,
//    or exactly half of it, gives no cylinder);
//  - without a cylinder the lens is a sphere (DS) at the spherical equivalent
//    S + C/2, rounded as a sphere;
//  - the exact axis (not its whole degree) goes to the nearest multiple of
//    the axis step, halfway ones to the larger, 0 written as 180 (RoundAxis);
//  - the sphere goes to the nearest sphere of the schedule, halfway ones
//    toward plus; with `keepSphericalEquivalent` it is first moved by
//    (C - C')/2, C' the rounded cylinder, so that the spherical equivalent is kept.
// A sphere or cylinder beyond the schedule's range goes to its nearest end and is flagged.
//   quarter, {-8.064516129032258, -1.4925373134328357, 180} -> {-8, -1.5, 180}
//   soft-toric, {-2, -0.3, 93} -> {-2.25 DS}: 0.3 is below half of 0.75, -2.15 rounds to -2.25
RoundedLens RoundLens(const ExactLens& exact, const Schedule& schedule, bool keepSphericalEquivalent);

// The sphere of `schedule` nearest to `power`, as RoundLens rounds a sphere.
//   soft, -7.2 -> {-7, false}; soft, 11.24 -> {8, true}
NearestLens RoundSphere(double power, const Schedule& schedule);

}  // namespace vertexcalc
