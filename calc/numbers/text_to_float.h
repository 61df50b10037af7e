// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "calc/arith/extended.h"
#include "calc/numbers/number_scanner.h"

namespace vertexcalc {

// Reads a number in the form ScanNumber accepts (calc/numbers/number_scanner.h):
//   spaces* [+|-] digits* [separator digits*] [(E|e) [+|-] digits*] spaces*
// The digits accumulate in the extended format (value * 10 + digit), then
// scale by the power of ten.
// Returns nullopt when the text has any other form or the value overflows
// the extended range; tiny values underflow gradually to zero.
//   "3" -> 3, " -.5e1 " -> -5, "." -> 0, "1e" -> 1, "-0" -> -0,
//   "1E5000" -> nullopt, "1e4999" -> nullopt (overflow), "\t3" -> nullopt.
// Cost is linear in the length of the text.
std::optional<Extended> TextToExtended(std::string_view text, char32_t separator);

// The same reading of a text ScanNumber has accepted: nullopt only when the
// value overflows. For a reader that needs the parts as well as the value.
std::optional<Extended> TextToExtended(const ScannedNumber& number);

}  // namespace vertexcalc
