// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The message with the user's text it quotes, from its first "'" to its last,
// set apart for bidirectional layout: FIRST STRONG ISOLATE (U+2068) right
// after the opening quote, POP DIRECTIONAL ISOLATE (U+2069) right before the
// closing one. Directional controls in the user's text, such as a
// right-to-left override, then reorder that text only, never the sentence
// around it. Isolates the user's text leaves open are closed and pops it has
// in excess are matched inside the quote, and a paragraph break in it closes
// the isolate and opens a new one after it. A message with fewer than two
// quotes is returned as it is.
//   "'-6.50' is not valid" -> "'\u2068-6.50\u2069' is not valid"
//   "'a\u2069b' x" -> "'\u2068\u2068a\u2069b\u2069' x"
//   "Floating point overflow" -> "Floating point overflow"
QString WithQuotedTextIsolated(const QString& message);
