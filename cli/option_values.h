// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace vertexcalc::cli {

// Option values are read as the calculation reads numbers, with the same
// decimal separator, and stored as doubles. A bad value is a usage error
// whose message starts with the option's name, `option` ("--cyl", "--table STEP").

// Any number in the double range.
//   ("--cyl", "abc") -> UsageError "--cyl: 'abc' is not a valid floating point value"
double ReadOptionNumber(std::string_view option, std::string_view text, char32_t separator);

// A number above 0.
//   ("--step", "0") -> UsageError "--step must be above 0, not '0'"
double ReadPositiveOption(std::string_view option, std::string_view text, char32_t separator);

// An axis: a whole number of degrees from 0 to 180, with 0 given back as 180.
//   ("--axis", "90") -> 90, "0" -> 180, "090" -> 90, "200" or "12.5" or "abc" -> UsageError
//   "--axis must be a whole number of degrees from 0 to 180, not '200'"
int ReadAxis(std::string_view option, std::string_view text, char32_t separator);

}  // namespace vertexcalc::cli
