// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace vertexcalc::cli {

// `text` made safe to show in a message on a terminal: a TAB, LF and CR
// become "\t", "\n" and "\r", every other byte below 0x20 and 0x7F becomes
// "\x" and two lowercase hex digits, and a backslash becomes "\\", so that
// each escape reads back one way. Every other byte, UTF-8 included, stays.
//   "-3\x1b[2J" -> "-3\\x1b[2J", "1\t4" -> "1\\t4", "C:\\d" -> "C:\\\\d", "2,5" -> "2,5"
std::string EscapeControlBytes(std::string_view text);

// `text` as a field of a linear TSV line: a backslash, TAB, CR and LF become
// "\\", "\t", "\r" and "\n"; every other byte stays, control bytes included.
//   "'2\t3' is not ..." -> "'2\\t3' is not ...", "\x1b" -> "\x1b"
std::string EscapeTsvField(std::string_view text);

}  // namespace vertexcalc::cli
