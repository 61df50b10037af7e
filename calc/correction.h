// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace vertexcalc {

// The last converted spectacle power (dioptres), vertex distance (mm) and
// computed contact lens power (dioptres). Each starts at 0 and changes only
// when its own step of CalcClPower succeeds.
extern double spectaclepower;
extern double vd;
extern double clpower;

// The contact lens power that corrects like a spectacle lens of power F
// at vertex distance d: Fc = F / (1 - d * F), with d in metres, every step in
// the extended format, written with at most 15 significant digits. Both texts
// are read, and the result written, with `separator` as the decimal separator.
//   ("-3", "14", '.') -> "-2.87907869481766", ("+4", "12", '.') -> "4.20168067226891",
//   ("2,5", "13,5", ',') -> "2,58732212160414"
// Throws EConvertError ("'<text>' is not a valid floating point value") for
// a text that is not a number, EOverflow when an input or the result does
// not fit in a double, EZeroDivide when 1 - d * F is exactly zero.
std::string CalcClPower(std::string_view spectaclePowerText, std::string_view vdText, char32_t separator);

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

// The spectacle power that corrects like a contact lens of power Fc at vertex
// distance d: F = Fc / (1 + d * Fc), read, computed and written like
// CalcClPower, with its errors. Leaves spectaclepower, vd and clpower as they are.
//   ("-2.87907869481766", "14", '.') -> "-3", ("4", "12", '.') -> "3.81679389312977"
std::string CalcSpectaclePower(std::string_view clPowerText, std::string_view vdText, char32_t separator);

}  // namespace vertexcalc
