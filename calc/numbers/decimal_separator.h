// SPDX-License-Identifier: MIT
#pragma once

namespace vertexcalc {

// Whether `separator` can serve as the decimal separator without changing
// what a number text, a batch line or an output means. False for:
//  - the number form's own characters: "+", "-", "e", "E" and the digits;
//  - characters that are unseen, join the one before them, or read as a
//    digit or a space: every code point of the Unicode general categories
//    Cc, Cf, Cs, Mn, Mc, Me, Nd, Zs, Zl and Zp (controls, format characters
//    such as U+200B or U+202E, combining marks, digits of any script such as
//    U+0663, spaces and line separators; calc/numbers/unusable_code_points.h);
//  - the signs and letters the outputs write beside numbers, letters in
//    either case: U+2212 and U+00D7 ("\u22124.75 \u22121.25 \u00D7 010"), "x"
//    ("-1.25 x 180"), "D" and "S" ("+1.50 DS", "43.27 D"), "m" ("7.8 mm");
//  - the delimiters of the notation fitters write, which the fit reads and
//    writes: "/", "@", "*" and U+00B0 ("-4.75/-1.75*180", "7.80/7.65@180",
//    "x 90\u00B0").
//   '.' -> true, ',' -> true, U'\u066B' -> true, '7' -> false, 'e' -> false,
//   '\t' -> false, U'\u00A0' -> false, U'\u200B' -> false, U'\u0663' -> false, 'x' -> false,
//   '/' -> false, '@' -> false
bool IsUsableDecimalSeparator(char32_t separator);

}  // namespace vertexcalc
