// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "calc/arith/extended.h"

namespace vertexcalc {

// Reads a number in the form
//   spaces* [+|-] digits* [separator digits*] [(E|e) [+|-] digits*] spaces*
// where at least one digit or the separator follows the sign, "spaces" are
// U+0020 only, and exponent digits are read while the exponent so far is
// below 500. The digits accumulate in the extended format (value * 10 +
// digit), then scale by the power of ten.
// Returns nullopt when the text has any other form or the value overflows
// the extended range; tiny values underflow gradually to zero.
//   "3" -> 3, " -.5e1 " -> -5, "." -> 0, "1e" -> 1, "-0" -> -0,
//   "1E5000" -> nullopt, "1e4999" -> nullopt (overflow), "\t3" -> nullopt.
// Cost is linear in the length of the text.
std::optional<Extended> TextToExtended(std::string_view text, char32_t separator);

}  // namespace vertexcalc
