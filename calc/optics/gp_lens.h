// SPDX-License-Identifier: MIT
#pragma once

#include "calc/optics/keratometry.h"
#include "calc/optics/power_vector.h"
#include "calc/optics/toric.h"

namespace vertexcalc {

// A spherical rigid (GP) lens on a toric cornea. The lens's back surface
// is spherical, so the tears between it and the cornea form a lens whose
// back matches the cornea: it neutralises the corneal astigmatism, and the
// rigid lens itself needs only a sphere.
//
// With keratometric index n, a radius r in millimetres has the power
// K(r) = (1000 n - 1000) / r (CornealPower; 337.5 / r for n = 1.3375).
//  - tear lens T = K(BOZR) - K(flat K): in the flat meridian a base curve
//    steeper than flat K makes a plus tear lens, flatter a minus one, so the
//    lens power moves the other way ("steeper add minus, flatter add plus");
//  - lens power L = R(flat) - T, R(flat) the eye's refraction at the cornea
//    (the spectacle lens carried across the vertex distance, each meridian
//    on its own) in the flat meridian: S + C sin²(θflat - axis);
//  - residual astigmatism = the refractive cylinder at the cornea minus the
//    corneal cylinder (K(flat) - K(steep) x flat meridian), as power vectors.
// Worked example, K 7.80 @ 180 / 7.50 @ 90, BOZR 7.75, refraction at the
// cornea -3.00 -1.50 x 180:
//   K(7.80) = 43.2692..., K(7.75) = 43.5484..., T = +0.2792 (about +0.28);
//   R(flat) = -3.00 (the cylinder has no power along its axis);
//   L = -3.2792 (-3.25 in eighth steps);
//   corneal cylinder 43.2692 - 45 = -1.7308 x 180, residual
//   -1.50 - (-1.7308) = +0.2308 x 180, i.e. -0.23 x 090 in minus form;
//   with -3.25 ordered, the refraction minus lens and tear lens leaves
//   -0.0292 in the flat meridian and +0.2016 across it: +0.20 -0.23 x 090.

// The tear lens power in the flat meridian, T = K(baseCurve) - K(flatRadius),
// each power from CornealPower, subtracted in the extended format and stored.
//   (7.75, 7.80) -> about +0.2792; (7.80, 7.80) -> 0
// Throws EZeroDivide for a radius of zero, EOverflow when a step overflows.
double TearLensPower(double baseCurveMillimetres, double flatRadiusMillimetres,
                     double index = kStandardKeratometricIndex);

// What a spherical GP lens of back optic zone radius `baseCurve` on the
// cornea of `flat`/`steep` gives for the eye whose refraction at the cornea
// is `atCornea` (minus form).
struct GpLensPower {
    double flatK = 0;                   // K(flat radius), D
    double steepK = 0;                  // K(steep radius), D
    double tearLens = 0;                // T, D
    double flatMeridianRefraction = 0;  // R(flat), D
    double power = 0;                   // L = R(flat) - T, unrounded
    PowerVector tearLensVector;         // T + (K(flat) - K(steep)) x flat meridian
};
// `flat` is the reading with the larger radius; of equal radii, the first.
//   ({-3, -1.5, 180}, {7.80, 180}, {7.50, 90}, 7.75) -> power about -3.2792
// Throws EZeroDivide for a radius of zero, EOverflow when a step overflows.
GpLensPower SphericalGpPower(const Prescription& atCornea, const KeratometerReading& flat,
                             const KeratometerReading& steep, double baseCurveMillimetres,
                             double index = kStandardKeratometricIndex);

}  // namespace vertexcalc
