// SPDX-License-Identifier: MIT
#pragma once

namespace vertexcalc::cli {

// The user's decimal symbol, from the numeric locale the environment names
// (LC_ALL, else LC_NUMERIC, else LANG): "." when that locale cannot be loaded
// or its decimal point is not exactly one character that can serve as a
// separator (IsUsableDecimalSeparator). Leaves the process's
// own numeric locale as it found it.
//   LC_ALL=de_DE.UTF-8 -> U+002C, LC_ALL=ps_AF.UTF-8 -> U+066B, LC_ALL=C -> U+002E
char32_t RegionalDecimalSeparator();

}  // namespace vertexcalc::cli
