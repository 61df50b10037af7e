// SPDX-License-Identifier: MIT
// The one form every number text is read in, by TextToExtended and by
// ReadDecimal alike:
//   number   = spaces* [sign] mantissa [exponent] spaces*
//   mantissa = digits* [separator digits*]   at least one digit or the separator
//   exponent = (E|e) [sign] digits*          digits may be none: "1e" is 1
// "spaces" are U+0020 only, "digits" ASCII 0-9, "sign" + or -, and the
// separator is the one character the caller reads numbers with. Leading
// spaces are passed over before the separator is looked for, and the
// separator is looked for where the integer digits end, so a separator that
// is also a digit, a space or "e" cannot make a text ambiguous. Exponent
// digits are taken while the exponent so far is below 500; a digit after
// that is left over, and the text fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vertexcalc {

// A number text split into its parts. The digits are views into the text.
struct ScannedNumber {
    // ScanNumber's verdict when all of the text is a number.
    static constexpr std::size_t kWhole = std::string_view::npos;
    // Below 10^19 < 2^64, so this many digits make an exact integer.
    static constexpr std::size_t kExactDigits = 19;

    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    int exponent = 0;  // as written, up to 4999 either way
    // The integer and fraction digits as one integer ("12.50" -> 1250),
    // exact while there are at most kExactDigits of them.
    std::uint64_t digits = 0;
    // kWhole, or the offset of the first byte that does not fit the form:
    // the text's size when it ends before a digit or the separator.
    std::size_t failsAt = kWhole;

    explicit operator bool() const { return failsAt == kWhole; }
    std::size_t DigitCount() const { return integerDigits.size() + fractionDigits.size(); }
};

// Splits `text` into the parts of the form above, in one pass.
//   (" -12.50e3 ", '.') -> negative, "12", "50", exponent 3, digits 1250
//   ("2,5", ',') -> "2", "5";  (".", '.') -> "", "";  ("1e-", '.') -> "1", exponent 0
//   ("", '.') and ("-", '.') fail at the end;  ("3mm", '.') fails at 1;
//   ("1e5000", '.') fails at 5, the exponent's digits having stopped at 500.
// Cost is linear in the length of the text.
ScannedNumber ScanNumber(std::string_view text, char32_t separator);

}  // namespace vertexcalc
