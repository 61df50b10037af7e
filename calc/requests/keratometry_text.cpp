// SPDX-License-Identifier: MIT
#include "calc/requests/keratometry_text.h"

#include <cstdint>

#include "calc/numbers/checked_result.h"
#include "calc/numbers/float_to_text.h"
#include "calc/optics/clinical_notation.h"
#include "calc/optics/keratometry.h"
#include "calc/optics/lens_rounding.h"
#include "calc/optics/schedule.h"

namespace vertexcalc {

std::string Hundredths(double value, char32_t separator) {
    const std::string rounded = HundredthsPower(value, {false, separator});
    return rounded.starts_with('+') ? rounded.substr(1) : rounded;
}

std::string WithHundredths(double value, const std::string& unit, char32_t separator) {
    return FloatToText(value, separator) + " " + unit + " (" + Hundredths(value, separator) + " " + unit +
           ")";
}

std::string DioptreReadingText(Decimal dioptres, double millimetres, char32_t separator) {
    static const Schedule thousandths = StepSchedule({1'000}, "0.001");
    const Notation notation{false, separator};
    std::string power = ClinicalPower(dioptres, notation);
    if (power.starts_with('+')) {
        power.erase(0, 1);
    }
    const NearestLens radius = RoundSphere(millimetres, thousandths);
    if (radius.outside || radius.power.millionths < 0) {
        return power + " D = " + FloatToText(millimetres, separator) + " mm";
    }
    // Three decimals, as a radius is measured: "7.850", not "7.85".
    const std::int64_t thousandthsOf = radius.power.millionths / 1'000;
    const std::string fraction = std::to_string(1'000 + thousandthsOf % 1'000).substr(1);
    return power + " D = " + WithNotation(std::to_string(thousandthsOf / 1'000) + "." + fraction, notation) +
           " mm";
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
