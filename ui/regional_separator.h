// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>

// The decimal separator the calculation uses for a regional decimal point:
// the point itself when it is one character that can serve as one
// (IsUsableDecimalSeparator), "." otherwise.
//   u"," -> U',', u"\u066B" -> U'\u066B', u"" -> U'.', u" " -> U'.', a
//   two-character or non-BMP point -> U'.'
char32_t RegionalDecimalSeparatorFrom(QStringView decimalPoint);
