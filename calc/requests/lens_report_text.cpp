// SPDX-License-Identifier: MIT
#include "calc/requests/lens_report_text.h"

#include "calc/numbers/float_to_text.h"

namespace vertexcalc {

std::string ExactText(const LensReport& report, const Notation& notation) {
    const Prescription& exact = report.exact;
    const std::string sphere = ComputedPower(exact.sphere, notation);
    if (!report.toric) {
        return sphere;
    }
    if (!report.HasCylinder()) {
        return sphere + " DS";
    }
    return sphere + " " + ComputedPower(exact.cylinder, notation) + std::string(AxisSign(notation)) +
           AxisText(exact.axis);
}

namespace {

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

// The ordered lens's power in a meridian, to thousandths as clinicians
// write a power: -3.2670588 -> "-3.267", -3.25 -> "-3.25".
std::string OrderedPower(double power, const Notation& notation) {
    static const Schedule kThousandths = StepSchedule({1'000}, "0.001");
    return ClinicalPower(RoundSphere(power, kThousandths).power, notation);
}

}  // namespace

std::string RotationText(const RotationNote& note) {
    return std::to_string(note.turn.degrees) + (note.turn.side == RotationSide::Left ? "L" : "R") +
           " as seen facing the patient: the trial lens sits at " + AxisText(note.sitsAt) + ", order " +
           AxisText(note.orderAt);
}

std::string LensReportText(const LensReport& report, CylinderForm form, const Notation& notation) {
    std::string text = ExactText(report, notation) + "\n";
    if (report.rotation) {
        text += "Rotation " + RotationText(*report.rotation) + "\n";
    }
    if (report.toric) {
        text += "SE: " + ComputedPower(report.sphericalEquivalent, notation) + "\n";
    }
    if (!report.rounding) {
        return text;
    }
    text += "Rounded to " + report.rounding->schedule + ": " + ClinicalLens(report.rounding->lens, notation) +
            OutsideNote(report, form, notation) + "\n";
    for (const MeridianReport& meridian : report.meridians) {
        if (!meridian.angle) {
            text += "Error: " + ComputedPower(*meridian.error, notation) + "\n";
            continue;
        }
        text += "Meridian " + std::to_string(*meridian.angle) + ": " +
                ComputedPower(meridian.exact, notation) + " to " + OrderedPower(*meridian.ordered, notation) +
                ", error " + ComputedPower(*meridian.error, notation) + "\n";
    }
    return text + "Expected over-refraction at " +
           FloatToText(report.residualVertexDistance, notation.separator) +
           " mm: " + ResidualText(*report.residual, notation) + "\n";
}

std::string ExactPrescription(const Prescription& prescription, const Notation& notation) {
    if (prescription.cylinder == 0) {
        return ComputedPower(prescription.sphere, notation) + " DS";
    }
    return ComputedPower(prescription.sphere, notation) + " " +
           ComputedPower(prescription.cylinder, notation) + std::string(AxisSign(notation)) +
           AxisText(prescription.axis);
}

}  // namespace vertexcalc
