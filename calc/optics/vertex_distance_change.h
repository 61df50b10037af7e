// SPDX-License-Identifier: MIT
#pragma once

#include "calc/optics/toric.h"

namespace vertexcalc {

// The spectacle prescription, worn at `toMillimetres`, that corrects like
// `prescription` refracted at `fromMillimetres`. Each principal meridian (the
// sphere, and sphere + cylinder added in the extended format and stored) is
// carried to the cornea (ConvertPower ToContactLens at `fromMillimetres`) and
// from there to the new distance (ConvertPower ToSpectacle at
// `toMillimetres`), every step rounded in the extended format, the power at
// the cornea stored as a double between the two. The meridians are carried
// on their own, not as a stored sphere and cylinder, so a small meridian
// beside a large one keeps its digits. The result is written in the input's
// cylinder form as ConvertPrescription writes it (the cylinder is the other
// meridian minus the sphere, subtracted and stored); a sphere stays a sphere
// at its axis. With equal distances this is the round trip, which gives both
// meridians back as they are written with 15 digits.
//   ({-8, 0, 180}, 14, 10) -> {-7.751937984496124, 0, 180}
//   ({-5, -2, 180}, 12, 10) -> {-4.9504950495049505, -1.9528580076942603, 180}
// Throws EZeroDivide when a meridian lies at the pole of either distance
// (1 - d * F exactly zero), EOverflow when a step overflows.
Prescription ChangeVertexDistance(const Prescription& prescription, double fromMillimetres,
                                  double toMillimetres);

}  // namespace vertexcalc
