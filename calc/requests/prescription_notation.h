// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "calc/optics/keratometry.h"
#include "calc/optics/lens.h"
#include "calc/requests/field_values.h"

namespace vertexcalc {

// Readers for what fitters write on a record card or paste from a practice
// system, each a whole field of one line. Unlike the number fields they
// accept both "." and "," as the decimal symbol (a comma cannot mean
// anything else here), "-" and U+2212 as the minus sign, and spaces, tabs
// and no-break spaces between the parts. Values are exact decimals. A bad
// text is an EFieldError whose message starts with the field's name and
// names the part that failed:
//   "Left eye: axis 190 is beyond 180"
//   "Right eye: the cylinder -1.75 needs an axis, as -1.75 x 180"
//   "Right eye: sphere '4.7.5' is not a power such as -4.75"
// Cost is linear in the length of the text; a long text is quoted cut short.

// A sphero-cylinder as written, in whichever cylinder form it is written:
//   power   = [sign] digits [("." | ",") digits] | [sign] ("." | ",") digits,
//             sign "+", "-" or U+2212, at most 6 decimals, at most 10^6 in magnitude
//   sphere  = power | "pl" | "plano"  (letters in any case), optionally
//             followed by "DS", "D" or "sph"
//   cylinder= power, optionally followed by "DC" or "cyl"
//   axis    = ("x" | "X" | U+00D7 | "*") whole degrees 0 .. 180, optionally
//             followed by "°" (U+00B0); 0 is given back as 180
//   text    = sphere [ ["/"] cylinder axis ]
// A sphere (with or without DS) has cylinder 0 and axis 0; so has a
// cylinder of 0 with an axis.
//   "-4.75 -1.75 x 180" -> {-4.75, -1.75, 180}
//   "−4,75 −1,75 × 180°" -> {-4.75, -1.75, 180}
//   "pl -1.00 x 90" -> {0, -1, 90}; "+2.00 DS" -> {2, 0, 0}; "-3.25/-0.75x10" -> {-3.25, -0.75, 10}
//   "-2 +1 x 90" -> {-2, 1, 90} (plus form, kept)
// Throws EFieldError as above.
Lens ReadPrescriptionNotation(const FieldText& field);

// A keratometer reading of both principal meridians, "R1/R2@M": radius R1
// in millimetres on meridian M (0 .. 180, 0 given back as 180, "°"
// allowed) and radius R2 on the meridian across it. Spaces may stand
// around "/" and "@", "mm" after a radius; either radius may be the flatter.
//   "7.80/7.65@180" -> {{7.80, 180}, {7.65, 90}}
//   "7,65 / 7,80 @ 90" -> {{7.65, 90}, {7.80, 180}}
// Radii must be above 0 (EFieldError "Right eye K: radius '0' must be above 0").
struct KeratometerPair {
    KeratometerReading first;
    KeratometerReading second;
};
KeratometerPair ReadKeratometryNotation(const FieldText& field);

// The back optic zone radius of a rigid lens, as fitters specify it: a
// radius in millimetres ("7.70", "7.70 mm"), or a difference from flat K
// ("0.05 steeper", "0,10 flatter"; steeper is the smaller radius), each
// above 0. "on K" (any case) is the flat K itself.
// Throws EFieldError ("Right eye base curve: base curve '0' must be above 0").
struct BaseCurveChoice {
    enum class Kind { OnFlatK, Given, Steeper, Flatter };
    Kind kind = Kind::OnFlatK;
    double millimetres = 0;  // the radius, or the difference from flat K
};
BaseCurveChoice ReadBaseCurveNotation(const FieldText& field);

}  // namespace vertexcalc
