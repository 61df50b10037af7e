// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vertexcalc {

// A number's text, held in place rather than on the heap.
struct FloatText {
    // The text, then a block of bytes of no meaning that the writer uses
    // for stores of a fixed size.
    std::array<char, 64> bytes{};
    std::size_t size = 0;

    std::string_view View() const { return {bytes.data(), size}; }
};

// Writes a finite double with at most 15 significant digits: fixed notation
// for decimal exponents from -4 to 14, otherwise d[.ddd]E[-]x. Zero of either
// sign is "0"; no digit grouping, no "+" in exponents.
//   -2.879078694817664 -> "-2.87907869481766", 0.0001 -> "0.0001",
//   0.00001 -> "1E-5", 1e15 -> "1E15", 999999999999999 -> "999999999999999".
// The digits come from an 18-digit extended-precision approximation of the
// value, rounded half up at the 16th digit.
std::string FloatToText(double value, char32_t separator);

// FloatToText's text without the allocation, for a caller that copies it on.
FloatText FloatToChars(double value, char32_t separator);

}  // namespace vertexcalc
