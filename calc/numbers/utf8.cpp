// SPDX-License-Identifier: MIT
#include "calc/numbers/utf8.h"

namespace vertexcalc {

Utf8Char::Utf8Char(char32_t codePoint) {
    const auto byte = [](char32_t bits) { return static_cast<char>(static_cast<unsigned char>(bits)); };
    const auto continuation = [&](int shift) { return byte(0x80 | ((codePoint >> shift) & 0x3F)); };
    if (codePoint < 0x80) {
        bytes_ = {byte(codePoint)};
        size_ = 1;
    } else if (codePoint < 0x800) {
        bytes_ = {byte(0xC0 | (codePoint >> 6)), continuation(0)};
        size_ = 2;
    } else if (codePoint < 0x10000) {
        bytes_ = {byte(0xE0 | (codePoint >> 12)), continuation(6), continuation(0)};
        size_ = 3;
    } else {
        bytes_ = {byte(0xF0 | (codePoint >> 18)), continuation(12), continuation(6), continuation(0)};
        size_ = 4;
    }
}

std::optional<Utf8Decoded> DecodeFirstUtf8(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
        length = 1;
        codePoint = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    if (overlong || (codePoint >= 0xD800 && codePoint < 0xE000) || codePoint > 0x10FFFF) {
        return std::nullopt;
    }
    return Utf8Decoded{codePoint, length};
}

std::optional<char32_t> DecodeSingleUtf8(std::string_view text) {
    const std::optional<Utf8Decoded> decoded = DecodeFirstUtf8(text);
    if (!decoded || decoded->size != text.size()) {
        return std::nullopt;
    }
    return decoded->codePoint;
}

}  // namespace vertexcalc
