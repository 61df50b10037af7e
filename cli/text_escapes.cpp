// SPDX-License-Identifier: MIT
#include "cli/text_escapes.h"

#include <cstdint>
#include <optional>

#include "calc/numbers/unusable_code_points.h"
#include "calc/numbers/utf8.h"

namespace vertexcalc::cli {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendByte(std::string& result, unsigned char byte) {
    result += "\\x";
    result += kHexDigits[byte >> 4];
    result += kHexDigits[byte & 0xF];
}

void AppendCodePoint(std::string& result, char32_t codePoint) {
    std::string digits;
    for (auto value = static_cast<std::uint32_t>(codePoint); value != 0 || digits.empty(); value >>= 4) {
        digits.insert(digits.begin(), kHexDigits[value & 0xF]);
    }
    result += "\\u{" + digits + "}";
}

}  // namespace

std::string EscapeForTerminal(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const char c = text.front();
        const auto byte = static_cast<unsigned char>(c);
        std::size_t size = 1;
        if (c == '\\') {
            result += "\\\\";
        } else if (c == '\t') {
            result += "\\t";
        } else if (c == '\n') {
            result += "\\n";
        } else if (c == '\r') {
            result += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendByte(result, byte);
        } else if (byte < 0x80) {
            result += c;
        } else if (const std::optional<Utf8Decoded> decoded = DecodeFirstUtf8(text)) {
            size = decoded->size;
            if (Holds(kUnseenCodePoints, decoded->codePoint)) {
                AppendCodePoint(result, decoded->codePoint);
            } else {
                result.append(text.substr(0, size));
            }
        } else {
            AppendByte(result, byte);
        }
        text.remove_prefix(size);
    }
    return result;
}

}  // namespace vertexcalc::cli
