// SPDX-License-Identifier: MIT
#include "cli/text_escapes.h"

namespace vertexcalc::cli {

namespace {

enum class Escaped { TsvSpecials, AllControlBytes };

std::string Escape(std::string_view text, Escaped escaped) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            result += "\\\\";
        } else if (c == '\t') {
            result += "\\t";
        } else if (c == '\n') {
            result += "\\n";
        } else if (c == '\r') {
            result += "\\r";
        } else if (escaped == Escaped::AllControlBytes && (byte < 0x20 || byte == 0x7F)) {
            result += "\\x";
            result += kHexDigits[byte >> 4];
            result += kHexDigits[byte & 0xF];
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace

std::string EscapeControlBytes(std::string_view text) {
    return Escape(text, Escaped::AllControlBytes);
}

std::string EscapeTsvField(std::string_view text) {
    return Escape(text, Escaped::TsvSpecials);
}

}  // namespace vertexcalc::cli
