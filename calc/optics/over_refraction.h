// SPDX-License-Identifier: MIT
#pragma once

#include "calc/optics/lens_rotation.h"
#include "calc/optics/toric.h"

namespace vertexcalc {

// The contact lens to order when `lens` (as labelled) is worn and
// over-refracted with `overRefraction` at `vertexDistanceMillimetres`.
//
// The rotation follows LARS (left add, right subtract), left and right as
// the examiner sees them, facing the patient, with axes counted
// counter-clockwise as the examiner sees the eye. A lens that turns left
// (its marks move clockwise) sits at its axis minus the turn, so the lens to
// order has the axis plus the turn; one that turns right sits at its axis
// plus the turn, and the order has the axis minus it. The over-refraction
// is added to the lens where it sits, and the sum is turned back by the
// rotation, so that the ordered lens sits right once it turns the same way.
// The over-refraction is first carried to the cornea (ConvertPrescription
// ToContactLens, minus form; at 0 mm only its meridians are re-formed). The
// two sphero-cylinders are then added as power vectors,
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
// DoubleAngleOf, S and C stored as doubles. Two cylinders of the same power
// add up exactly halfway between their axes, so that case takes its
// direction from the axes themselves rather than from the rounded x and y.
// The exact axis is the lens's labelled axis plus FineAxisOfDirection(x, y),
// to be rounded once, by whoever orders it; its whole degree is the
// minus form's axis and its direction (cos 2θ, sin 2θ) is (x, y) / m turned
// by twice the labelled axis. The result is in minus-cylinder form; with no
// cylinder left it is a sphere at the lens's axis.
//   ({-2, -1.25, 180}, {0.5, -0.5, 90}, 0L, 0) -> {-2, -0.75, 180}
//   ({-1, -2, 180}, {0.5, -1, 143}, 15R, 0) -> about {-1.00, -2.00, 165}
//     (J. M. Jackson, "A Closer Look at Soft Toric Contact Lens Calculators",
//     Contact Lens Spectrum: the lens turned right sits at 015)
//   ({0, -1, 180}, {0.17, -0.35, 40}, 10L, 0) -> about {0.00, -1.00, 10}: a 10°
//     clockwise turn of a -1.00 x 180 lens over-refracts at about x 040 (Williams'
//     table, IACLE Contact Lens Course, module 3, appendix B)
// Throws EZeroDivide or EOverflow as ConvertPrescription does, EOverflow when
// a step overflows. The caller checks that the axes are whole degrees in 0 .. 180.
ExactLens OverRefractedLens(const Prescription& lens, const Prescription& overRefraction,
                            LensRotation rotation, double vertexDistanceMillimetres);

// What a trial frame `vertexDistanceMillimetres` in front of the cornea
// finds over a lens that leaves `atCornea` (minus form) uncorrected: each
// principal meridian carried to the spectacle plane on its own
// (ConvertPrescription, ToSpectacle), written in `form`. The reverse of the
// first step of OverRefractedLens; at 0 mm only the meridians are re-formed.
//   ({0.25, 0, 180}, 12, Minus) -> {0.24925224327018944, 0, 180}: 0.25 / (1 + 0.003)
//   ({4, -2, 180}, 10, Plus) -> {1.9607843137254901, 1.8853695324283561, 90}
// Throws EZeroDivide when a meridian is -1000 / vd, EOverflow as
// ConvertPrescription does.
Prescription MeasuredOverRefraction(const Prescription& atCornea, double vertexDistanceMillimetres,
                                    CylinderForm form);

}  // namespace vertexcalc
