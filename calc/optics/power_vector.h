// SPDX-License-Identifier: MIT
#pragma once

#include "calc/optics/lens_rounding.h"
#include "calc/optics/toric.h"

namespace vertexcalc {

// A sphero-cylinder as power vectors, in the extended format: the spherical
// equivalent M = S + C/2 and the cross cylinders J0 = -(C/2) cos 2θ and
// J45 = -(C/2) sin 2θ. Vectors add and subtract like the lenses they stand
// for, whatever their axes.
struct PowerVector {
    Extended m;
    Extended j0;
    Extended j45;
};

// The vector of an exact lens, from its stored powers and exact direction.
// Throws EOverflow when a step overflows.
PowerVector VectorOf(const ExactLens& lens);

// The vector of a lens to order (any cylinder form).
PowerVector VectorOf(const Lens& lens);

// a - b, each part rounded once. Throws EOverflow when a part overflows.
PowerVector Difference(const PowerVector& a, const PowerVector& b);

// value / 2, exact: the half cylinder a vector's parts are made of.
Extended HalfOf(Extended value);

// sqrt(j0² + j45²), correctly rounded: the half cylinder of a vector's cross
// cylinders, whatever their axis. Throws EOverflow when a step overflows.
Extended CrossCylinderMagnitude(Extended j0, Extended j45);

// The blur of a residual, sqrt(M² + J0² + J45²) in dioptres: the distance
// of the vector from no correction at all, whatever its axis. Each square
// and sum rounded in the extended format, the root correctly rounded.
//   {0.25, 0, 0} -> 0.25; {0, -0.375, 0.5} -> 0.625; {-0.75, 0, 1} -> 1.25
// Throws EOverflow when a step overflows.
Extended BlurOf(const PowerVector& vector);

// The blur of a sphero-cylinder in either form, BlurOf its vector whatever
// its axis: sqrt(M² + (C/2)²), M = S + C/2 rounded in the extended format.
//   {0.25, 0, 180} -> 0.25; {0, -0.75, 180} -> sqrt(2 * 0.375²); {-0.75, 0.75, 90} -> the same
// Throws EOverflow when a step overflows.
Extended BlurOf(const Prescription& lens);

// The minus cylinder -2 * magnitude, stored as a double.
// Throws EOverflow beyond the double range.
double MinusCylinderOf(Extended magnitude);

// The sphero-cylinder of a vector, in minus form: C = -2 sqrt(J0² + J45²),
// S = M - C/2, each rounded in the extended format and stored as a double,
// the axis AxisOfDirection(J0, J45); with no cylinder, a sphere at 180.
//   {-1, 0, 0} -> {-1, 0, 180}; {0, 0.5, 0} -> {0.5, -1, 180}; {0, 0, 0.5} -> {0.5, -1, 45}
// Throws EOverflow when a step overflows.
Prescription SphereCylinderOf(const PowerVector& vector);

// What `lens` leaves uncorrected of `eye`: SphereCylinderOf(VectorOf(eye) -
// VectorOf(lens)), in minus form, whatever their axes.
//   ({-3 -3 x 180}, {-3 -2.25 x 180}) -> {0, -0.75, 180}
// Throws EOverflow when a step overflows.
Prescription ResidualOf(const ExactLens& eye, const Lens& lens);

// The powers of `ordered` in the two principal meridians of `exact`: first
// along its exact axis θ, then across it. Each is S + C sin²(θ - α) for the
// ordered S, C and axis α, with sin² = (1 - cos 2(θ - α)) / 2 rounded in the
// extended format, so that an ordered lens on the same axis gives its own
// two meridians exactly.
//   ({-3.27 -2.06 x 95}, {-3.25 -2.25 x 100}) -> about {-3.267, -5.483}
// Throws EOverflow when a step overflows.
struct MeridianPowers {
    Extended along;
    Extended across;
};
MeridianPowers OrderedMeridianPowers(const ExactLens& exact, const Lens& ordered);

}  // namespace vertexcalc
