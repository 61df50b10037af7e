// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vertexcalc {

// The UTF-8 bytes of one code point. Surrogates are encoded like any other
// value so that every char32_t up to U+10FFFF has a distinct encoding.
std::string EncodeUtf8(char32_t codePoint);

// The code point when `text` is exactly one well-formed UTF-8 character.
// "," -> U+002C, "\u066B" -> U+066B, "" and ".." -> nullopt.
std::optional<char32_t> DecodeSingleUtf8(std::string_view text);

}  // namespace vertexcalc
