// SPDX-License-Identifier: MIT
#include "calc/numbers/decimal_separator.h"

#include <string_view>

#include "calc/numbers/unusable_code_points.h"

namespace vertexcalc {

namespace {

// The digits, spaces and controls among them come with their categories.
constexpr std::u32string_view kNumberSyntax = U"+-eE";
constexpr std::u32string_view kWrittenBesideNumbers = U"\u2212\u00D7xXdDsSmM";
// What separates the parts of a prescription or reading as fitters write it
// (calc/requests/prescription_notation.h), besides the signs, spaces and
// "x" above: "-4.75/-1.75*180", "7.80/7.65@180", "x 90\u00B0".
constexpr std::u32string_view kNotationDelimiters = U"/@*\u00B0";

}  // namespace

bool IsUsableDecimalSeparator(char32_t separator) {
    return kNumberSyntax.find(separator) == std::u32string_view::npos &&
           kWrittenBesideNumbers.find(separator) == std::u32string_view::npos &&
           kNotationDelimiters.find(separator) == std::u32string_view::npos &&
           !Holds(kUnusableCodePoints, separator);
}

}  // namespace vertexcalc
