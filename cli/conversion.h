// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "cli/options.h"

namespace vertexcalc::cli {

// The line clpower writes for one conversion of options.operands, without
// its newline: the converted power, or for a toric prescription (--cyl and
// --axis) "SPHERE CYL x AXIS", in the form --minus-cyl/--plus-cyl asks for
// and otherwise in the form of the input. With --step S the values rounded
// to a multiple of S, each from its exact value, follow in parentheses.
//   {"-3", "14"} -> "-2.87907869481766"
//   {"-3", "14"}, --step 0.25 -> "-2.87907869481766 (rounded to 0.25: -3)"
//   {"-5", "12"}, --cyl -2 --axis 180 -> "-4.71698113207547 -1.74058344357028 x 180"
// Throws UsageError for a bad option value, before anything is calculated,
// and CalcError as the calculation does.
std::string ConversionLine(const Options& options, char32_t separator);

}  // namespace vertexcalc::cli
