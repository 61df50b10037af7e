// SPDX-License-Identifier: MIT
#include "calc/lens_report_text.h"

#include "calc/float_to_text.h"

namespace vertexcalc {

namespace {

std::string ExactText(const LensReport& report, char32_t separator) {
    const Prescription& exact = report.exact;
    if (!report.toric) {
        return FloatToText(exact.sphere, separator);
    }
    return FloatToText(exact.sphere, separator) + " " + FloatToText(exact.cylinder, separator) + " x " +
           std::to_string(exact.axis);
}

// " (outside the schedule: nearest is +8.00)", with the powers of the minus
// form, where the schedule's ranges are.
std::string OutsideNote(const LensReport& report, CylinderForm form, const Notation& notation) {
    const RoundingReport& rounding = *report.rounding;
    if (!rounding.sphereOutside && !rounding.cylinderOutside) {
        return "";
    }
    const Lens minus = InForm(rounding.lens, form);  // transposing twice gives the lens back
    std::string note = " (outside the schedule: ";
    if (!report.toric) {
        return note + "nearest is " + ClinicalPower(minus.sphere, notation) + ")";
    }
    if (rounding.sphereOutside) {
        note += "nearest sphere is " + ClinicalPower(minus.sphere, notation);
    }
    if (rounding.cylinderOutside) {
        note += rounding.sphereOutside ? ", " : "";
        note += minus.IsSpherical() ? "spherical lenses only"
                                    : "nearest cylinder is " + ClinicalPower(minus.cylinder, notation);
    }
    return note + ")";
}

}  // namespace

std::string LensReportText(const LensReport& report, CylinderForm form, const Notation& notation) {
    const char32_t separator = notation.separator;
    std::string text = ExactText(report, separator) + "\n";
    if (report.toric) {
        text += "SE: " + FloatToText(report.sphericalEquivalent, separator) + "\n";
    }
    if (!report.rounding) {
        return text;
    }
    text += "Rounded to " + report.rounding->schedule + ": " + ClinicalLens(report.rounding->lens, notation) +
            OutsideNote(report, form, notation) + "\n";
    for (const MeridianReport& meridian : report.meridians) {
        if (!report.toric) {
            text += "Error: " + FloatToText(*meridian.error, separator) + "\n";
            continue;
        }
        text += "Meridian " + std::to_string(*meridian.angle) + ": " +
                FloatToText(meridian.exact, separator) + " to " + ClinicalPower(*meridian.rounded, notation) +
                ", error " + FloatToText(*meridian.error, separator) + "\n";
    }
    return text;
}

}  // namespace vertexcalc
