// SPDX-License-Identifier: MIT
#include "calc/requests/keratometry_text.h"

#include "calc/numbers/checked_result.h"
#include "calc/numbers/float_to_text.h"
#include "calc/optics/clinical_notation.h"
#include "calc/optics/keratometry.h"

namespace vertexcalc {

std::string Hundredths(double value, char32_t separator) {
    const std::string rounded = HundredthsPower(value, {false, separator});
    return rounded.starts_with('+') ? rounded.substr(1) : rounded;
}

std::string WithHundredths(double value, const std::string& unit, char32_t separator) {
    return FloatToText(value, separator) + " " + unit + " (" + Hundredths(value, separator) + " " + unit +
           ")";
}

std::string KeratometryText(std::string_view reading, bool toRadius, char32_t separator) {
    const double value = ReadStored(reading, separator);
    return toRadius ? WithHundredths(CornealRadius(value), "mm", separator)
                    : WithHundredths(CornealPower(value), "D", separator);
}

std::string KeratometryPairText(const KeratometerReading& first, const KeratometerReading& second,
                                double index, char32_t separator) {
    std::string text;
    for (const KeratometerReading& reading : {first, second}) {
        text += WithHundredths(CornealPower(reading.radiusMillimetres, index), "D", separator) + " at " +
                std::to_string(reading.meridian) + "\n";
    }
    const CornealAstigmatism astigmatism = CornealAstigmatismOf(first, second, index);
    const std::string axis = " x " + AxisText(astigmatism.axis);
    return text + "Corneal astigmatism: " + FloatToText(astigmatism.cylinder, separator) + axis + " (" +
           Hundredths(astigmatism.cylinder, separator) + axis + ")\n";
}

}  // namespace vertexcalc
