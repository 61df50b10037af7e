// SPDX-License-Identifier: MIT
#pragma once

#include "calc/extended.h"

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

// Half the direction of the vector (x, y), rounded to a whole-degree axis in
// 1 .. 180: the θ with 2θ nearest to the angle of (x, y). The boundaries
// between axes are the odd-degree directions of kSineOfDegrees, and the
// vector is placed among them by exact comparisons (y cos b against x sin b,
// products of 64-bit significands kept whole). A vector on a boundary goes
// to the larger axis, turning 180.5 into 1: 22.5 -> 23, 90.5 -> 91, 179.5 -> 180.
// (0, 0) has no direction and gives 180.
//   (1, 0) -> 180, (0, 1) -> 45, (-1, 0) -> 90, (1, 1) -> 23, (1, -1) -> 158
int AxisOfDirection(Extended x, Extended y);

// An axis in 1 .. 180 for any whole number of degrees: 0 -> 180, 190 -> 10, -15 -> 165.
int NormalisedAxis(int degrees);

}  // namespace vertexcalc
