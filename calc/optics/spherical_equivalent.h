// SPDX-License-Identifier: MIT
#pragma once

#include "calc/optics/toric.h"

namespace vertexcalc {

// The spherical equivalent S + C / 2 of a sphero-cylinder: half the cylinder
// (exact), added to the sphere in the extended format, stored as a double.
// It is the mean of the two principal meridians, so it is the same in either
// cylinder form. For a converted lens, pass the converted prescription: the
// spherical equivalent of the converted meridians is not the converted
// spherical equivalent.
//   {-5, -2, 180} -> -6, {-7, 2, 90} -> -6, {0.25, -0.25, 90} -> 0.125
//   ConvertPrescription({4, -3, 90}, 14, ToContactLens, Minus) -> 2.6257434592773405
//   (+2.63 to two decimals; the converted +2.50 would be +2.59)
// Throws EOverflow when the sum is beyond the double range.
double SphericalEquivalent(const Prescription& prescription);

}  // namespace vertexcalc
