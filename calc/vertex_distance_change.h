// SPDX-License-Identifier: MIT
#pragma once

#include "calc/toric.h"

namespace vertexcalc {

// The spectacle prescription, worn at `toMillimetres`, that corrects like
// `prescription` refracted at `fromMillimetres`: carried to the cornea
// (ConvertPrescription ToContactLens at `fromMillimetres`), then back to the
// new distance (ConvertPrescription ToSpectacle at `toMillimetres`). Every
// step of each conversion is rounded in the extended format as ConvertPower
// does; the lens at the cornea between the two conversions is stored as a
// prescription of doubles, as if it were written down and read back. Both
// conversions and the result keep the input's cylinder form; a sphere stays a
// sphere with its axis. With equal distances this is the round trip, which
// gives the input back to within the last bits.
//   ({-8, 0, 180}, 14, 10) -> {-7.751937984496124, 0, 180}
//   ({-5, -2, 180}, 12, 10) -> {-4.9504950495049505, -1.9528580076942603, 180}
// Throws EZeroDivide when a meridian lies at the pole of either distance
// (1 - d * F exactly zero), EOverflow when a step overflows.
Prescription ChangeVertexDistance(const Prescription& prescription, double fromMillimetres,
                                  double toMillimetres);

}  // namespace vertexcalc
