// SPDX-License-Identifier: MIT
#pragma once

#include "calc/toric.h"

namespace vertexcalc {

// Which way a trial lens has turned on the eye, as the examiner sees it.
enum class RotationSide { Left, Right };

// The observed rotation of a trial lens, in whole degrees (15L, 15R).
struct LensRotation {
    int degrees = 0;
    RotationSide side = RotationSide::Left;
};

// The contact lens to order when `lens` (as labelled) is worn and
// over-refracted with `overRefraction` at `vertexDistanceMillimetres`.
//
// The rotation follows LARS (left add, right subtract): the lens sits at its
// axis plus the rotation (Left) or minus it (Right), and the result's axis is
// moved back by the same amount, so the ordered lens sits right once it
// turns the same way. The over-refraction is first carried to the cornea
// (ConvertPrescription ToContactLens, minus form; at 0 mm only its meridians
// are re-formed). The two sphero-cylinders are then added as power vectors,
// M = S + C/2, J0 = -(C/2) cos 2θ, J45 = -(C/2) sin 2θ, and converted back:
// C = -2 sqrt(J0² + J45²), S = M - C/2, θ = atan2(J45, J0) / 2.
//
// J0 and J45 are taken in the frame of the worn lens's axis (turned by -2θ
// of that axis), which is the same sum in exact arithmetic and keeps aligned
// and crossed cylinders and a zero over-refraction exact. In that frame, with
// h = C/2 of each lens and Δ the over-refraction's axis minus the worn axis:
//   x = -h_lens + (-h_over * cos 2Δ),  y = -h_over * sin 2Δ,
//   m = sqrt(x * x + y * y)  (correctly rounded),
//   S = S_lens + ((h_lens + (S_over + h_over)) + m),  C = -2m,
// every operation rounded in the extended format, cos 2Δ and sin 2Δ from
// DoubleAngleOf, S and C stored as doubles. The axis is the lens's labelled
// axis plus AxisOfDirection(x, y) (whole degrees, a tie going to the larger
// axis), in 1 .. 180. The result is in minus-cylinder form; with no cylinder
// left it is a sphere at the lens's axis.
//   ({-2, -1.25, 180}, {0.5, -0.5, 90}, 0L, 0) -> {-2, -0.75, 180}
//   ({-3, -1, 180}, {0.25, -0.5, 45}, 10L, 0) -> {-2.8691235970244113, -1.2617528059511771, 11}
//   ({0, -1, 180}, {0.17, -0.35, 140}, 10L, 0) -> about {-0.005, -1.000, 170}: the lens
//   turned 10° left gave the over-refraction of a 10° mislocation, so order it at 170.
// Throws EZeroDivide or EOverflow as ConvertPrescription does, EOverflow when
// a step overflows. The caller checks that the axes are whole degrees in 0 .. 180.
Prescription OverRefractedLens(const Prescription& lens, const Prescription& overRefraction,
                               LensRotation rotation, double vertexDistanceMillimetres);

}  // namespace vertexcalc
