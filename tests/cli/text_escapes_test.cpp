// SPDX-License-Identifier: MIT
#include "cli/text_escapes.h"

#include <gtest/gtest.h>

#include <string>

namespace vertexcalc::cli {
namespace {

TEST(TextEscapesTest, EscapesWhatATerminalWouldActOnOrHide) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"-3", "-3"},
        {"", ""},
        {"a\tb", "a\\tb"},
        {"\r\n", "\\r\\n"},
        {"C:\\x1b", "C:\\\\x1b"},
        {"\x1b[2J", "\\x1b[2J"},
        {std::string("\0\x01\x1f\x7f", 4), "\\x00\\x01\\x1f\\x7f"},
        {" ~", " ~"},
        // UTF-8 that shows as itself stays whole, non-breaking spaces and marks included.
        {"2\u066B5\u00A0\u0301", "2\u066B5\u00A0\u0301"},
        // C1 controls: U+009B, the one-byte CSI, as UTF-8, and the byte 0x9B alone.
        {"-4\u009B2J", "-4\\u{9b}2J"},
        {"\u0085", "\\u{85}"},
        {"rx\x9b.json", "rx\\x9b.json"},
        // Bidi overrides and isolates, zero-width characters, line and paragraph separators.
        {"\u202A\u202E\u2066\u2069", "\\u{202a}\\u{202e}\\u{2066}\\u{2069}"},
        {"-4.75\u200B", "-4.75\\u{200b}"},
        {"\u200C\u200D\u2060\uFEFF", "\\u{200c}\\u{200d}\\u{2060}\\u{feff}"},
        {"\u2028\u2029", "\\u{2028}\\u{2029}"},
        {"\U000E0041", "\\u{e0041}"},
        // Bytes that are no UTF-8: alone, cut short, overlong, a surrogate.
        {"\xFF\x80", "\\xff\\x80"},
        {"\xE2\x80", "\\xe2\\x80"},
        {"\xC0\xAE", "\\xc0\\xae"},
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeForTerminal(c.text), c.shown) << c.shown;
    }
}

}  // namespace
}  // namespace vertexcalc::cli
