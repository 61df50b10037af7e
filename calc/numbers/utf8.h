// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace vertexcalc {

// The UTF-8 bytes of one character, held without allocating.
class Utf8Char {
public:
    explicit Utf8Char(char32_t codePoint);
    std::string_view View() const { return {bytes_.data(), size_}; }
    // The bytes, padded with zeros to four.
    const std::array<char, 4>& Bytes() const { return bytes_; }

private:
    std::array<char, 4> bytes_{};
    std::size_t size_ = 0;
};

// The UTF-8 bytes of one code point. Surrogates are encoded like any other
// value so that every char32_t up to U+10FFFF has a distinct encoding.
inline Utf8Char EncodeUtf8(char32_t codePoint) {
    return Utf8Char(codePoint);
}

// The first character of `text` when it starts with a well-formed UTF-8
// one (no overlong form, surrogate or value past U+10FFFF): its code point
// and its length in bytes.
//   "\u200B-4" -> {U+200B, 3}, "-4" -> {U+002D, 1}, "\x9B" and "" -> nullopt
struct Utf8Decoded {
    char32_t codePoint;
    std::size_t size;
};
std::optional<Utf8Decoded> DecodeFirstUtf8(std::string_view text);

// The code point when `text` is exactly one well-formed UTF-8 character.
// "," -> U+002C, "\u066B" -> U+066B, "" and ".." -> nullopt.
std::optional<char32_t> DecodeSingleUtf8(std::string_view text);

}  // namespace vertexcalc
