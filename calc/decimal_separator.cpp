// SPDX-License-Identifier: MIT
#include "calc/decimal_separator.h"

namespace vertexcalc {

namespace {

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Unicode's White_Space characters outside the controls.
bool IsWhiteSpace(char32_t c) {
    return c == U' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

bool IsUsableDecimalSeparator(char32_t separator) {
    const bool numberSyntax = (separator >= U'0' && separator <= U'9') || separator == U'+' ||
                              separator == U'-' || separator == U'e' || separator == U'E';
    return !numberSyntax && !IsControl(separator) && !IsWhiteSpace(separator);
}

}  // namespace vertexcalc
