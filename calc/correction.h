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

// The decimal separator both number conversions use; "." until set. The
// window keeps it equal to the user's regional decimal symbol.
char32_t DecimalSeparator();
void SetDecimalSeparator(char32_t separator);

// The contact lens power that corrects like a spectacle lens of power F
// at vertex distance d: Fc = F / (1 - d * F), with d in metres, every step in
// the extended format, written with at most 15 significant digits.
//   ("-3", "14") -> "-2.87907869481766", ("+4", "12") -> "4.20168067226891"
// Throws EConvertError ("'<text>' is not a valid floating point value") for
// a text that is not a number, EOverflow when an input or the result does
// not fit in a double, EZeroDivide when 1 - d * F is exactly zero.
std::string CalcClPower(std::string_view spectaclePowerText, std::string_view vdText);

}  // namespace vertexcalc
