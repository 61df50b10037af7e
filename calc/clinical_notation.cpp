// SPDX-License-Identifier: MIT
#include "calc/clinical_notation.h"

#include <algorithm>

#include "calc/utf8.h"

namespace vertexcalc {

std::string ClinicalPower(Decimal power, const Notation& notation) {
    std::string text = DecimalText(power.millionths < 0 ? -power : power, notation.separator);
    const std::string separator(Utf8Char(notation.separator).View());
    std::size_t point = text.find(separator);
    if (point == std::string::npos) {
        point = text.size();
        text += separator;
    }
    const std::size_t decimals = text.size() - point - separator.size();
    if (decimals < 2) {
        text.append(2 - decimals, '0');
    }
    if (power.millionths > 0) {
        return "+" + text;
    }
    if (power.millionths < 0) {
        return (notation.unicode ? "\u2212" : "-") + text;
    }
    return text;
}

std::string ClinicalLens(const Lens& lens, const Notation& notation) {
    const std::string sphere = ClinicalPower(lens.sphere, notation);
    if (lens.IsSpherical()) {
        return sphere + " DS";
    }
    std::string axis = std::to_string(lens.axis);
    axis.insert(0, 3 - std::min<std::size_t>(axis.size(), 3), '0');
    return sphere + " " + ClinicalPower(lens.cylinder, notation) + (notation.unicode ? " \u00D7 " : " x ") +
           axis;
}

}  // namespace vertexcalc
