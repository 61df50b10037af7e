// SPDX-License-Identifier: MIT
#pragma once

namespace vertexcalc {

// Which way a power is carried across the vertex distance.
enum class VertexDirection {
    ToContactLens,  // Fc = F / (1 - d * F)
    ToSpectacle,    // F = Fc / (1 + d * Fc)
};

// The power that corrects like `power` at the other end of a vertex distance
// of `vdMillimetres`: d = 0.001 * vd, then d * power, then 1 -/+ that, then
// power divided by it, each step rounded in the extended format, the quotient
// stored as a double. CalcClPower is this with ToContactLens, plus reading,
// writing and keeping the values.
//   (-3, 14, ToContactLens) -> -2.8790786948176583, (-2.5, 14, ToSpectacle) -> -2.5906735751295336
// Throws EZeroDivide when the denominator is exactly zero, EOverflow when a
// step or the quotient overflows.
double ConvertPower(double power, double vdMillimetres, VertexDirection direction);

}  // namespace vertexcalc
