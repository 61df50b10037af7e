// SPDX-License-Identifier: MIT
#include "calc/numbers/decimal_separator.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "calc/numbers/unusable_code_points.h"

namespace vertexcalc {

namespace {

// The digits, spaces and controls among them come with their categories.
constexpr std::u32string_view kNumberSyntax = U"+-eE";
constexpr std::u32string_view kWrittenBesideNumbers = U"\u2212\u00D7xXdDsSmM";

bool HasUnusableCategory(char32_t c) {
    // The last range that starts at or before c is the only one that can hold it.
    const auto after =
        std::upper_bound(kUnusableCodePoints.begin(), kUnusableCodePoints.end(), c,
                         [](char32_t value, const CodePointRange& range) { return value < range.first; });
    return after != kUnusableCodePoints.begin() && c <= std::prev(after)->last;
}

}  // namespace

bool IsUsableDecimalSeparator(char32_t separator) {
    return kNumberSyntax.find(separator) == std::u32string_view::npos &&
           kWrittenBesideNumbers.find(separator) == std::u32string_view::npos &&
           !HasUnusableCategory(separator);
}

}  // namespace vertexcalc
