// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "calc/numbers/exact_decimal.h"
#include "calc/optics/keratometry.h"

namespace vertexcalc {

// The value to two decimals, halfway ones up, decided exactly, without a
// plus sign; beyond ±10^6, FloatToText's 15 digits, never a capped value.
//   (43.269230769230774, '.') -> "43.27", (-1.73076923076923, ',') -> "-1,73", (33750000, '.') -> "33750000"
std::string Hundredths(double value, char32_t separator);

// `value` in `unit` as clpower keratometry writes it: the 15-digit text,
// then the value to two decimals (halfway ones up, decided exactly).
//   (43.269230769230774, "D", '.') -> "43.2692307692308 D (43.27 D)"
std::string WithHundredths(double value, const std::string& unit, char32_t separator);

// A keratometer reading typed in dioptres, as the fit echoes it: the power
// as typed (at least two decimals), then the radius it was read as, to the
// nearest thousandth of a millimetre (halfway ones up, decided exactly).
//   ({43}, 7.848837209302325, '.') -> "43.00 D = 7.849 mm", ({43.125}, 7.826086956521739, ',') -> "43,125 D =
//   7,826 mm"
std::string DioptreReadingText(Decimal dioptres, double millimetres, char32_t separator);

// A keratometer reading typed as text, converted with the standard
// keratometric index: a radius in mm to its power, "EXACT D (ROUNDED D)",
// or with `toRadius` a power in dioptres to its radius, "EXACT mm (ROUNDED mm)".
//   ("7.80", false, '.') -> "43.2692307692308 D (43.27 D)"
//   ("45", true, '.') -> "7.5 mm (7.50 mm)"
// Throws CalcError for a text that is not a number (EConvertError) and as
// CornealPower and CornealRadius do ("0" -> EZeroDivide).
std::string KeratometryText(std::string_view reading, bool toRadius, char32_t separator);

// Two readings as clpower keratometry R1 R2 --meridians M1 M2 writes them:
// each meridian's power (WithHundredths) and the meridian, then the corneal
// astigmatism (CornealAstigmatismOf), exact and to two decimals.
//   ({7.80, 180}, {7.50, 90}) -> "43.2692307692308 D (43.27 D) at 180\n45 D (45.00 D) at 90\n"
//   "Corneal astigmatism: -1.73076923076923 x 180 (-1.73 x 180)\n"
// Throws as CornealPower does.
std::string KeratometryPairText(const KeratometerReading& first, const KeratometerReading& second,
                                double index, char32_t separator);

}  // namespace vertexcalc
