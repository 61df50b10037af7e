// SPDX-License-Identifier: MIT
#include "ui/decimal_separator.h"

#include "calc/numbers/decimal_separator.h"

char32_t DecimalSeparatorFrom(QStringView decimalPoint) {
    if (decimalPoint.size() != 1 || decimalPoint.front().isSurrogate() ||
        !vertexcalc::IsUsableDecimalSeparator(decimalPoint.front().unicode())) {
        return U'.';
    }
    return decimalPoint.front().unicode();
}
