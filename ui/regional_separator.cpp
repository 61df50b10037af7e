// SPDX-License-Identifier: MIT
#include "ui/regional_separator.h"

#include "calc/numbers/decimal_separator.h"

char32_t RegionalDecimalSeparatorFrom(QStringView decimalPoint) {
    if (decimalPoint.size() != 1 || decimalPoint.front().isSurrogate() ||
        !vertexcalc::IsUsableDecimalSeparator(decimalPoint.front().unicode())) {
        return U'.';
    }
    return decimalPoint.front().unicode();
}
