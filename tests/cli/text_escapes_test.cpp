// SPDX-License-Identifier: MIT
#include "cli/text_escapes.h"

#include <gtest/gtest.h>

#include <string>

namespace vertexcalc::cli {
namespace {

TEST(TextEscapesTest, EscapesWhatEachUseNeeds) {
    const struct {
        std::string text;
        std::string forTerminal;
        std::string forTsv;
    } cases[] = {
        {"-3", "-3", "-3"},
        {"", "", ""},
        {"a\tb", "a\\tb", "a\\tb"},
        {"\r\n", "\\r\\n", "\\r\\n"},
        {"C:\\x1b", "C:\\\\x1b", "C:\\\\x1b"},
        {"\x1b[2J", "\\x1b[2J", "\x1b[2J"},
        {std::string("\0\x01\x1f\x7f", 4), "\\x00\\x01\\x1f\\x7f", std::string("\0\x01\x1f\x7f", 4)},
        {" ~", " ~", " ~"},
        // UTF-8 stays whole, C1 controls and non-breaking spaces included.
        {"2\u066B5\u00A0\u0085", "2\u066B5\u00A0\u0085", "2\u066B5\u00A0\u0085"},
        {"\xFF\x80", "\xFF\x80", "\xFF\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeControlBytes(c.text), c.forTerminal) << c.forTerminal;
        EXPECT_EQ(EscapeTsvField(c.text), c.forTsv) << c.forTerminal;
    }
}

}  // namespace
}  // namespace vertexcalc::cli
