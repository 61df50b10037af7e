// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace vertexcalc::cli {

// `text` made safe to show on a terminal, each escape reading back one way:
//  - a backslash becomes "\\", a TAB, LF and CR "\t", "\n" and "\r";
//  - every other byte below 0x20, 0x7F, and every byte that is not part of
//    a well-formed UTF-8 character, becomes "\x" and two lowercase hex
//    digits: a byte;
//  - a UTF-8 character that is unseen or moves or reorders the text (the
//    Unicode categories Cc, Cf, Zl and Zp: C1 controls, bidi overrides and
//    isolates, zero-width characters, U+FEFF) becomes "\u{" and its code
//    point in lowercase hex "}": a character;
//  - every other character stays.
// So a line never holds a TAB, LF or CR, and can be split at them.
//   "-3\x1b[2J" -> "-3\\x1b[2J", "1\t4" -> "1\\t4", "C:\\d" -> "C:\\\\d", "2,5" -> "2,5",
//   "-4.75\u200b" -> "-4.75\\u{200b}", "\xc2\x9b" -> "\\u{9b}", "\x9b" -> "\\x9b", "2\u066b5" -> "2\u066b5"
std::string EscapeForTerminal(std::string_view text);

}  // namespace vertexcalc::cli
