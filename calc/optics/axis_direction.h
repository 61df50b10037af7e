// SPDX-License-Identifier: MIT
#pragma once

#include "calc/arith/extended.h"

namespace vertexcalc {

// The direction of twice an axis, as power vectors use it: (cos 2θ, sin 2θ).
struct DoubleAngle {
    Extended cos;
    Extended sin;
};

// cos 2θ and sin 2θ for a whole-degree axis θ (any integer; only θ mod 180
// matters), from kSineOfDegrees by exact symmetries, so each is the extended
// value nearest to the exact one.
//   0 -> {1, 0}, 45 -> {0, 1}, 90 -> {-1, 0}, 135 -> {0, -1}, 15 -> {sin 60°, sin 30°}
DoubleAngle DoubleAngleOf(int axisDegrees);

// An axis known to within half a degree: it lies in [h / 2, (h + 1) / 2)
// degrees for h = halfDegrees in 0 .. 359, so a whole-degree axis a is
// exactly {2a mod 360}. Every boundary between the axes of a whole-degree
// step lies on a half degree, so this is all that rounding to a step needs:
// a computed axis is rounded once, straight to the step.
struct FineAxis {
    int halfDegrees = 0;

    // The whole-degree axis `axis`, any integer (only axis mod 180 matters).
    static FineAxis Whole(int axis);
    friend constexpr bool operator==(FineAxis, FineAxis) = default;
};

// Half the direction of the vector (x, y), measured from the axis `frame`
// (a whole degree): the axis θ = frame + φ with 2φ the angle of (x, y). The
// vector is placed among the whole-degree directions of kSineOfDegrees by
// exact comparisons (y cos b against x sin b, products of 64-bit
// significands kept whole), so a vector exactly on a degree counts as
// reaching it. (0, 0) has no direction and gives the frame itself.
//   ((1, 0), 0) -> {0}, ((0, 1), 0) -> {90}: 45°, ((1, 1), 0) -> {45}: 22.5° to 23°,
//   ((1, 1), 10) -> {65}: 32.5° to 33°
FineAxis FineAxisOfDirection(Extended x, Extended y, int frame = 0);

// The multiple of `step` nearest to `axis`, in 1 .. 180 (0 written as 180);
// of two equally near, the larger, turning 180 + step/2 into `step`. `step`
// divides 180.
//   (Whole(93), 10) -> 90, (Whole(15), 10) -> 20, (Whole(4), 10) -> 180,
//   ({179}: 89.5°, 1) -> 90, ({189}: 94.5° to 95°, 10) -> 90
int RoundAxis(FineAxis axis, int step);

// Half the direction of the vector (x, y), rounded to a whole-degree axis in
// 1 .. 180 (RoundAxis of FineAxisOfDirection, step 1): a vector on a
// boundary goes to the larger axis, turning 180.5 into 1: 22.5 -> 23,
// 90.5 -> 91, 179.5 -> 180. (0, 0) has no direction and gives 180.
//   (1, 0) -> 180, (0, 1) -> 45, (-1, 0) -> 90, (1, 1) -> 23, (1, -1) -> 158
int AxisOfDirection(Extended x, Extended y);

// An axis in 1 .. 180 for any whole number of degrees: 0 -> 180, 190 -> 10, -15 -> 165.
int NormalisedAxis(int degrees);

}  // namespace vertexcalc
