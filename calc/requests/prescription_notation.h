// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "calc/optics/keratometry.h"
#include "calc/optics/lens.h"
#include "calc/optics/lens_rotation.h"
#include "calc/requests/eye.h"
#include "calc/requests/field_values.h"

namespace vertexcalc {

// Readers for what fitters write on a record card or paste from a practice
// system, each a whole field of one line. Unlike the number fields they
// accept both "." and "," as the decimal symbol (a comma cannot mean
// anything else here), "-" and U+2212 as the minus sign, and spaces, tabs
// and no-break spaces between the parts. Words are read in any case, in
// English and in the web page's other languages (German, French, Spanish),
// with the abbreviations of their prescriptions. Values are exact decimals.
// What could be read two ways is refused, never guessed. A bad text is an
// EFieldError whose message starts with the field's name and names the
// part that failed, quoting the whole token that is wrong:
//   "Left eye: axis 190 is beyond 180"
//   "Right eye: axis '180-90' is not whole degrees from 0 to 180"
//   "Right eye: the cylinder -1.75 needs an axis, as -1.75 x 180"
//   "Right eye: sphere '4.75' needs a sign, + or -"
// Cost is linear in the length of the text; a long text is quoted cut short.

// A sphero-cylinder as written, in whichever cylinder form it is written:
//   power   = sign digits [("." | ",") digits] | sign ("." | ",") digits,
//             sign "+", "-" or U+2212, at most 6 decimals, at most 10^6 in
//             magnitude; the sign may be left out of a power of zero only
//   sphere  = ["sph" | "esf" [":"]] (power | "pl" | "plano"), optionally
//             followed by "DS", "D", "sph" or "esf"
//   cylinder= ["cyl" | "zyl" | "cil" [":"]] power, optionally followed by
//             "DC", "cyl", "zyl" or "cil"
//   axis    = ("x" | "X" | U+00D7 | "*" | "/" | "A" | "Ax" | "Ach" | "axis" |
//             "Achse" | "axe" | "eje" [":"] | nothing) whole degrees 0 .. 180,
//             optionally followed by "°" (U+00B0); 0 is given back as 180
//   label   = ("OD" | "R" | "RE" | "Re") for the right eye,
//             ("OS" | "L" | "LE" | "Li" | "OG" | "OI") for the left, [":"]
//   text    = [label] sphere [ ["/"] cylinder axis ]
// A sphere (with or without DS) has cylinder 0 and axis 0; so has a
// cylinder of 0 with an axis. Two powers without an axis are refused: the
// second could be a cylinder missing its axis or a mistyped one.
//   "-4.75 -1.75 x 180" -> {-4.75, -1.75, 180}
//   "−4,75 −1,75 × 180°" -> {-4.75, -1.75, 180}
//   "sph -4.75 cyl -1.75 A 180", "-4.75 -1.75 180", "-4.75/-1.75/180",
//   "OD: -4.75 -1.75 x 180" -> {-4.75, -1.75, 180} (in the right eye's field)
//   "pl -1.00 x 90" -> {0, -1, 90}; "+2.00 DS" -> {2, 0, 0}; "-3.25/-0.75x10" -> {-3.25, -0.75, 10}
//   "-2 +1 x 90" -> {-2, 1, 90} (plus form, kept)
// Throws EFieldError as above, and for a label of the other eye than
// `eye` ("Right eye: 'OS' names the left eye, not this field's").
Lens ReadPrescriptionNotation(const FieldText& field, Eye eye);

// Both eyes' lenses written on one line, each after its label (as
// ReadPrescriptionNotation's), in either order; an eye not written is left
// empty, and at least one must be.
//   "OD -4.75 -1.75 x 180 OS -5.25 -0.50 x 10" -> right {-4.75, -1.75, 180}, left {-5.25, -0.5, 10}
//   "L: +1.00 DS" -> left {1, 0, 0}, no right
// A bad lens fails as ReadPrescriptionNotation does for its eye's field
// (EFieldError "Left eye: sphere '5.25' needs a sign, + or -"); a line
// that does not start with a label, or names an eye twice, fails naming
// `field` ("Prescriptions: the right eye is written twice").
struct EyeLenses {
    std::optional<Lens> right;
    std::optional<Lens> left;
};
EyeLenses ReadEyesNotation(const FieldText& field);

// A keratometer reading of both principal meridians, "K1/K2@M": reading K1
// on meridian M (0 .. 180, 0 given back as 180, "°" allowed) and K2 on the
// meridian across it. Spaces may stand around "/" and "@"; either reading
// may be the flatter. A reading from 4 to 12 is a radius in millimetres
// ("mm" may follow it), one from 20 to 100 a power in dioptres ("D" or
// "dpt" may follow it), converted to its radius with keratometric index
// `index` (CornealRadius, 337.5 / K at the standard index) and kept as
// typed in the reading's `dioptres`; any other value is refused.
//   "7.80/7.65@180" -> {{7.80, 180}, {7.65, 90}}
//   "7,65 / 7,80 @ 90" -> {{7.65, 90}, {7.80, 180}}
//   "43.00/44.00@180", 1.3375 -> {{7.848837209302325, 180, 43}, {7.670454545454546, 90, 44}}
// Throws EFieldError ("Right eye K: reading '13' is neither a radius from
// 4 to 12 mm nor a power from 20 to 100 D") and CalcError as CornealRadius does.
struct KeratometerPair {
    KeratometerReading first;
    KeratometerReading second;
};
KeratometerPair ReadKeratometryNotation(const FieldText& field, double index);

// One keratometer reading alone, read as each of ReadKeratometryNotation's
// is: a radius from 4 to 12 mm, or a power from 20 to 100 D read as its
// radius with `index`; the meridian is left at 180.
//   "7.80" -> {7.80}, "45 D" -> {7.5, 180, 45}, "13" -> EFieldError
//   "Reading: reading '13' is neither a radius from 4 to 12 mm nor a power from 20 to 100 D"
KeratometerReading ReadKeratometerNotation(const FieldText& field, double index);

// The back optic zone radius of a rigid lens, as fitters specify it: a
// radius in millimetres ("7.70", "7.70 mm"), or a difference from flat K
// ("0.05 steeper", "0,10 flatter"; steeper is the smaller radius; German
// "steiler"/"flacher", French "plus serré"/"plus plat", Spanish "más
// cerrado"/"más plano", or "cerrada"/"plana" of the lens), each above 0. "on K" (any case) is the flat K
// itself. Throws EFieldError ("Right eye base curve: base curve '0' must be above 0").
struct BaseCurveChoice {
    enum class Kind { OnFlatK, Given, Steeper, Flatter };
    Kind kind = Kind::OnFlatK;
    double millimetres = 0;  // the radius, or the difference from flat K
};
BaseCurveChoice ReadBaseCurveNotation(const FieldText& field);

// A rotation as the examiner sees it, facing the patient, typed in field
// `field`: whole degrees from 0 to 90 ("°" allowed) and the side, before or
// after the number, with or without blanks between: L or R, or as the
// page's other languages write them, G (gauche) or D (droite) in French,
// I (izquierda) or D (derecha) in Spanish, in either case.
//   "15L" -> {15, Left}, "15 L" -> {15, Left}, "L15" -> {15, Left}, "5r" -> {5, Right},
//   "0R" -> {0, Right}, "15G" -> {15, Left}, "10 I" -> {10, Left}, "10D" -> {10, Right}
// Throws EFieldError "--rotation must be whole degrees from 0 to 90 and L or
// R, as 15L, 15 L or L15 (R alike), not '15'", the text quoted cut short.
LensRotation ReadRotation(std::string_view field, std::string_view text);

}  // namespace vertexcalc
