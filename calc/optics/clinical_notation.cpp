// SPDX-License-Identifier: MIT
#include "calc/optics/clinical_notation.h"

#include <algorithm>

#include "calc/numbers/float_to_text.h"
#include "calc/numbers/utf8.h"
#include "calc/optics/lens_rounding.h"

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

std::string HundredthsPower(double power, const Notation& notation) {
    const NearestLens nearest = RoundSphere(power, HundredthsSchedule());
    if (nearest.outside) {
        // Beyond a million a double's 15 digits say all there is to round.
        return (power > 0 ? "+" : "") + ComputedPower(power, notation);
    }
    return ClinicalPower(nearest.power, notation);
}

std::string AxisText(int axis) {
    std::string text = std::to_string(axis);
    text.insert(0, 3 - std::min<std::size_t>(text.size(), 3), '0');
    return text;
}

std::string WithNotation(std::string_view number, const Notation& notation) {
    const std::string separator(Utf8Char(notation.separator).View());
    std::string text;
    for (const char c : number) {
        if (c == '-' && notation.unicode) {
            text += "\u2212";
        } else if (c == '.') {
            text += separator;
        } else {
            text += c;
        }
    }
    return text;
}

std::string ComputedPower(double power, const Notation& notation) {
    return WithNotation(FloatToText(power, U'.'), notation);
}

std::string_view AxisSign(const Notation& notation) {
    return notation.unicode ? " \u00D7 " : " x ";
}

std::string ClinicalLens(const Lens& lens, const Notation& notation) {
    // No power is written as a word, which no sign or decimal can be misread in.
    const bool plano = lens.sphere.millionths == 0;
    const std::string sphere = plano ? "plano" : ClinicalPower(lens.sphere, notation);
    if (lens.IsSpherical()) {
        return plano ? sphere : sphere + " DS";
    }
    return sphere + " " + ClinicalPower(lens.cylinder, notation) + std::string(AxisSign(notation)) +
           AxisText(lens.axis);
}

}  // namespace vertexcalc
