// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "calc/optics/vertex_conversion.h"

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

// The spectacle power that corrects like a contact lens of power Fc at vertex
// distance d: F = Fc / (1 + d * Fc), read, computed and written like
// CalcClPower, with its errors. Leaves spectaclepower, vd and clpower as they are.
//   ("-2.87907869481766", "14", '.') -> "-3", ("4", "12", '.') -> "3.81679389312977"
std::string CalcSpectaclePower(std::string_view clPowerText, std::string_view vdText, char32_t separator);

}  // namespace vertexcalc
