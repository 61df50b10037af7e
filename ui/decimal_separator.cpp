// SPDX-License-Identifier: MIT
#include "ui/decimal_separator.h"

char32_t DecimalSeparatorFrom(QStringView decimalPoint) {
    if (decimalPoint.size() != 1 || decimalPoint.front().isSurrogate()) {
        return U'.';
    }
    return decimalPoint.front().unicode();
}
