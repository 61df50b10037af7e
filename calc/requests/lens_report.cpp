// SPDX-License-Identifier: MIT
#include "calc/requests/lens_report.h"

#include "calc/numbers/checked_result.h"
#include "calc/optics/power_vector.h"
#include "calc/optics/spherical_equivalent.h"
#include "calc/requests/json_text.h"

namespace vertexcalc {

namespace {

MeridianReport Meridian(std::optional<int> angle, double exact, std::optional<Extended> ordered) {
    MeridianReport meridian{angle, exact, std::nullopt, std::nullopt};
    if (ordered) {
        meridian.ordered = Stored(*ordered);
        meridian.error = StoredResult(Subtract(*ordered, FromDouble(exact)));
    }
    return meridian;
}

Prescription InForm(const Prescription& minusForm, CylinderForm form) {
    return form == CylinderForm::Plus && minusForm.cylinder != 0 ? Transposed(minusForm) : minusForm;
}

template <typename T, typename Write>
std::string JsonOptional(const std::optional<T>& value, Write write) {
    return value ? write(*value) : "null";
}

}  // namespace

Prescription MeasuredResidual(const Prescription& atLenses, const ResidualPlane& plane, CylinderForm form) {
    return plane.fromCornea ? MeasuredOverRefraction(atLenses, plane.vertexDistance, form)
                            : InForm(atLenses, form);
}

LensReport SphereReport(double exact, const Schedule* schedule, const ResidualPlane& plane) {
    LensReport report{false,        {exact, 0, 180}, exact,        {},
                      std::nullopt, std::nullopt,    std::nullopt, plane.vertexDistance};
    std::optional<Extended> ordered;
    if (schedule != nullptr) {
        const NearestLens nearest = RoundSphere(exact, *schedule);
        ordered = ToExtended(nearest.power);
        report.rounding = RoundingReport{schedule->name, {nearest.power, {0}, 0}, nearest.outside, false};
    }
    report.meridians.push_back(Meridian(std::nullopt, exact, ordered));
    if (ordered) {
        report.residual = MeasuredResidual({StoredResult(Subtract(FromDouble(exact), *ordered)), 0, 180},
                                           plane, CylinderForm::Minus);
    }
    return report;
}

LensReport ToricReport(const ExactLens& exact, const Prescription& plusForm, CylinderForm form,
                       const Schedule* schedule, bool keepSphericalEquivalent, const ResidualPlane& plane) {
    const Prescription& minusForm = exact.minusForm;
    LensReport report{true,
                      form == CylinderForm::Minus || minusForm.cylinder == 0 ? minusForm : plusForm,
                      SphericalEquivalent(minusForm),
                      {},
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      plane.vertexDistance};
    std::optional<Extended> orderedFirst;   // the minus form's sphere meridian
    std::optional<Extended> orderedSecond;  // the one across it
    if (schedule != nullptr) {
        const RoundedLens rounded = RoundLens(exact, *schedule, keepSphericalEquivalent);
        const MeridianPowers ordered = OrderedMeridianPowers(exact, rounded.lens);
        orderedFirst = ordered.along;
        orderedSecond = ordered.across;
        report.rounding = RoundingReport{schedule->name, InForm(rounded.lens, form), rounded.sphereOutside,
                                         rounded.cylinderOutside};
        report.residual = MeasuredResidual(ResidualOf(exact, rounded.lens), plane, form);
    }
    if (minusForm.cylinder == 0) {
        report.meridians = {Meridian(std::nullopt, minusForm.sphere, orderedFirst)};
        return report;
    }
    MeridianReport first = Meridian(minusForm.axis, minusForm.sphere, orderedFirst);
    MeridianReport second = Meridian(plusForm.axis, plusForm.sphere, orderedSecond);
    if (form == CylinderForm::Plus) {
        std::swap(first, second);
    }
    report.meridians = {first, second};
    return report;
}

std::string LensReportJson(const LensReport& report, const Notation& notation,
                           const std::vector<Warning>& warnings) {
    // Machine output reads the same in every locale.
    const Notation written{notation.unicode, U'.'};
    std::string json = "{\"exact\":" + JsonPrescription(report.exact) + ",\"rounded\":";
    const auto& rounding = report.rounding;
    if (rounding) {
        json += JsonLens(rounding->lens, written);
    } else {
        json += "null";
    }
    json += ",\"meridians\":[";
    for (const MeridianReport& meridian : report.meridians) {
        json += (&meridian == &report.meridians.front() ? "{\"angle\":" : ",{\"angle\":") +
                JsonOptional(meridian.angle, [](int angle) { return std::to_string(angle); }) +
                ",\"exact\":" + JsonNumber(meridian.exact) +
                ",\"rounded\":" + JsonOptional(meridian.ordered, JsonNumber) +
                ",\"error\":" + JsonOptional(meridian.error, JsonNumber) + "}";
    }
    json += "],\"se\":" + JsonNumber(report.sphericalEquivalent) + ",\"in_schedule\":";
    if (rounding) {
        const bool inSchedule = !rounding->sphereOutside && !rounding->cylinderOutside;
        json += inSchedule ? "true" : "false";
        json += ",\"outside\":[";
        json += rounding->sphereOutside ? "\"sphere\"" : "";
        json += rounding->sphereOutside && rounding->cylinderOutside ? "," : "";
        json += rounding->cylinderOutside ? "\"cylinder\"" : "";
        json += "],\"schedule\":" + JsonString(rounding->schedule);
    } else {
        json += "null,\"outside\":[],\"schedule\":null";
    }
    json += ",\"residual\":";
    json += report.residual ? JsonResidual(*report.residual, report.residualVertexDistance, written) : "null";
    json += ",\"rotation\":";
    if (report.rotation) {
        const RotationNote& note = *report.rotation;
        json += "{\"degrees\":" + std::to_string(note.turn.degrees) +
                ",\"side\":" + (note.turn.side == RotationSide::Left ? "\"L\"" : "\"R\"") +
                ",\"sits_at\":" + std::to_string(note.sitsAt) +
                ",\"order_at\":" + std::to_string(note.orderAt) + "}";
    } else {
        json += "null";
    }
    return json + ",\"warnings\":" + JsonWarnings(warnings) + "}";
}

std::string ResidualText(const Prescription& residual, const Notation& notation) {
    const std::string sphere = HundredthsPower(residual.sphere, notation);
    const NearestLens cylinder = RoundSphere(residual.cylinder, HundredthsSchedule());
    if (!cylinder.outside && cylinder.power.millionths == 0) {
        return sphere + " DS";
    }
    return sphere + " " + HundredthsPower(residual.cylinder, notation) + std::string(AxisSign(notation)) +
           AxisText(residual.axis);
}

std::string JsonResidual(const Prescription& residual, double vertexDistance, const Notation& notation) {
    return JsonPrescription(residual, ",\"text\":" + JsonString(ResidualText(residual, notation)) +
                                          ",\"vertex_distance\":" + JsonNumber(vertexDistance));
}

std::string ErrorJson(const std::string& kind, const std::string& message) {
    return "{\"error\":{\"kind\":" + JsonString(kind) + ",\"message\":" + JsonString(message) + "}}";
}

}  // namespace vertexcalc
