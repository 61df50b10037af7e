// SPDX-License-Identifier: MIT
#pragma once

namespace vertexcalc {

// Whether `separator` can serve as the decimal separator without changing
// what a number text or a batch line means: false for the characters the
// number form uses (digits, "+", "-", "e", "E", the space), for every other
// white space (TAB included) and for control characters.
//   '.' -> true, ',' -> true, U'\u066B' -> true, '7' -> false, 'e' -> false,
//   '\t' -> false, U'\u00A0' -> false, U'\u0085' -> false
bool IsUsableDecimalSeparator(char32_t separator);

}  // namespace vertexcalc
