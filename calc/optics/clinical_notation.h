// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "calc/numbers/exact_decimal.h"
#include "calc/optics/lens.h"

namespace vertexcalc {

// How a rounded lens is written: plain ASCII ("-", "x") or the typographic
// minus sign U+2212 and multiplication sign U+00D7, and the decimal separator.
struct Notation {
    bool unicode = false;
    char32_t separator = U'.';
};

// A lens power as clinicians write it: a sign on every power but zero, at
// least two decimals and as many more as the value needs (three for an
// eighth step).
//   11.5 -> "+11.50", -4.75 -> "-4.75" (unicode: "\u22124.75"), 0.125 -> "+0.125", 0 -> "0.00"
std::string ClinicalPower(Decimal power, const Notation& notation);

// A computed power to the hundredth as clinicians write it (ClinicalPower),
// halfway ones toward plus, decided exactly; beyond ±10^6, where the
// hundredths end, ComputedPower's 15 digits with a sign, never that end.
//   0.2296 -> "+0.23", -0.4405 -> "-0.44", 0.004 -> "0.00", 20833332998.0088 -> "+20833332998.0088"
std::string HundredthsPower(double power, const Notation& notation);

// An axis as clinicians write it, with three digits: 10 -> "010", 180 -> "180".
std::string AxisText(int axis);

// The separator and, with `notation.unicode`, the minus sign U+2212 for
// every "-", in a number text written with ".": ("-4.75", unicode) -> "\u22124.75".
std::string WithNotation(std::string_view number, const Notation& notation);

// A computed power, FloatToText's 15 digits written in `notation`.
//   (-2.879078694817664, ASCII) -> "-2.87907869481766"
std::string ComputedPower(double power, const Notation& notation);

// The multiplication sign between a cylinder and its axis: " x " or " \u00D7 ".
std::string_view AxisSign(const Notation& notation);

// A lens as clinicians write it: "SPHERE DS" for a sphere, otherwise
// "SPHERE CYLINDER x AXIS" with a three-digit axis; a sphere of 0 is "plano".
//   {11.5, 0, 0} -> "+11.50 DS", {-4.75, -1.75, 180} -> "-4.75 -1.75 x 180",
//   {0, 0, 0} -> "plano", {0, -0.5, 5} -> "plano -0.50 x 005",
//   {-8, -1.25, 10} -> "-8.00 -1.25 x 010" (unicode: "\u22128.00 \u22121.25 \u00D7 010")
std::string ClinicalLens(const Lens& lens, const Notation& notation);

}  // namespace vertexcalc
