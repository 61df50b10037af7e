// SPDX-License-Identifier: MIT
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/arith/extended.h"

namespace vertexcalc {

// A lens power, step or other decimal held exactly, as a whole number of
// millionths. Lens tables are decimal: a step of 0.1 must be a tenth, not
// the binary number nearest to it.
struct Decimal {
    static constexpr int kDecimals = 6;
    static constexpr std::int64_t kScale = 1'000'000;
    // The largest magnitude a text is read up to: 10^6, in millionths.
    static constexpr std::int64_t kReadLimit = 1'000'000 * kScale;

    std::int64_t millionths = 0;

    friend constexpr auto operator<=>(Decimal, Decimal) = default;
};

constexpr Decimal operator+(Decimal a, Decimal b) {
    return {a.millionths + b.millionths};
}
constexpr Decimal operator-(Decimal a, Decimal b) {
    return {a.millionths - b.millionths};
}
constexpr Decimal operator-(Decimal a) {
    return {-a.millionths};
}

// Reads a decimal exactly. The text has the form TextToExtended accepts (so
// "2,5" with a ',' separator, " +.25 ", "25e-2" and "." all read), and its
// value must be a whole number of millionths no larger than 10^6 in magnitude.
//   ("0.1", '.') -> 100000 millionths, ("-6.50", '.') -> -6500000, ("1e6", '.') -> 10^12
// Throws EConvertError: "'<text>' is not a valid floating point value" for
// any other form, "'<text>' has more than 6 decimals" for "0.0000001",
// "'<text>' is beyond 1000000" for "1000000.5". Cost is linear in the length.
Decimal ReadDecimal(std::string_view text, char32_t separator);

// The shortest text of a decimal: a "-" for a negative one, the integer
// part, then the separator and the fraction digits when there are any.
//   0.25 -> "0.25", -6 -> "-6", 0.125 -> "0.125", 0 -> "0"
std::string DecimalText(Decimal value, char32_t separator);

// The extended value nearest to the decimal: millionths / 10^6, rounded once.
Extended ToExtended(Decimal value);

}  // namespace vertexcalc
