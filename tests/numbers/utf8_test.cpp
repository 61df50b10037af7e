// SPDX-License-Identifier: MIT
#include "calc/numbers/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vertexcalc {
namespace {

TEST(Utf8, EncodesAndDecodesSingleCharacters) {
    const struct {
        char32_t codePoint;
        std::string bytes;
    } cases[] = {
        {U'.', "."},
        {U',', ","},
        {U'\u00B7', "\xC2\xB7"},
        {U'\u066B', "\xD9\xAB"},
        {U'\u2396', "\xE2\x8E\x96"},
        {U'\U0001D7D8', "\xF0\x9D\x9F\x98"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeUtf8(c.codePoint).View(), c.bytes);
        EXPECT_EQ(DecodeSingleUtf8(c.bytes), std::optional<char32_t>(c.codePoint));
    }
}

TEST(Utf8, DecodesNothingButExactlyOneWellFormedCharacter) {
    const std::string cases[] = {
        "",
        "..",
        "\xD9",              // cut short
        "\xC0\xAE",          // overlong "."
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\x80",              // a lone continuation byte
        "\xD9\xAB\xD9\xAB",  // two characters
    };
    for (const auto& text : cases) {
        EXPECT_EQ(DecodeSingleUtf8(text), std::nullopt) << text;
    }
}

TEST(Utf8, DecodesTheFirstCharacterOfALongerText) {
    const struct {
        std::string text;
        std::optional<char32_t> codePoint;
        std::size_t size;
    } cases[] = {
        {"-4", U'-', 1},
        {"\u200B-4", U'\u200B', 3},
        {"\U0001D7D8\xFF", U'\U0001D7D8', 4},
        {"\xC2\x9B[2J", U'\u009B', 2},
        {"\x9B[2J", std::nullopt, 0},   // a C1 byte alone is no UTF-8
        {"\xE2\x80", std::nullopt, 0},  // cut short
        {"", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const std::optional<Utf8Decoded> decoded = DecodeFirstUtf8(c.text);
        ASSERT_EQ(decoded.has_value(), c.codePoint.has_value()) << c.text;
        if (decoded) {
            EXPECT_EQ(decoded->codePoint, *c.codePoint) << c.text;
            EXPECT_EQ(decoded->size, c.size) << c.text;
        }
    }
}

}  // namespace
}  // namespace vertexcalc
