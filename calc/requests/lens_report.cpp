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

// The residual to hundredths, as a lens written in clinical notation.
Lens ResidualLens(const Prescription& residual) {
    const Schedule& hundredths = HundredthsSchedule();
    const Decimal cylinder = FindNearestLens(hundredths.spheres, PositionOf(residual.cylinder)).power;
    return {RoundSphere(residual.sphere, hundredths).power, cylinder,
            cylinder.millionths == 0 ? 0 : residual.axis};
}

template <typename T, typename Write>
std::string JsonOptional(const std::optional<T>& value, Write write) {
    return value ? write(*value) : "null";
}

}  // namespace

LensReport SphereReport(double exact, const Schedule* schedule) {
    LensReport report{false, {exact, 0, 180}, exact, {}, std::nullopt, std::nullopt, std::nullopt};
    std::optional<Extended> ordered;
    if (schedule != nullptr) {
        const NearestLens nearest = RoundSphere(exact, *schedule);
        ordered = ToExtended(nearest.power);
        report.rounding = RoundingReport{schedule->name, {nearest.power, {0}, 0}, nearest.outside, false};
    }
    report.meridians.push_back(Meridian(std::nullopt, exact, ordered));
    if (ordered) {
        report.residual = Prescription{StoredResult(Subtract(FromDouble(exact), *ordered)), 0, 180};
    }
    return report;
}

LensReport ToricReport(const ExactLens& exact, const Prescription& plusForm, CylinderForm form,
                       const Schedule* schedule, bool keepSphericalEquivalent) {
    const Prescription& minusForm = exact.minusForm;
    LensReport report{true,
                      form == CylinderForm::Minus || minusForm.cylinder == 0 ? minusForm : plusForm,
                      SphericalEquivalent(minusForm),
                      {},
                      std::nullopt,
                      std::nullopt,
                      std::nullopt};
    std::optional<Extended> orderedFirst;   // the minus form's sphere meridian
    std::optional<Extended> orderedSecond;  // the one across it
    if (schedule != nullptr) {
        const RoundedLens rounded = RoundLens(exact, *schedule, keepSphericalEquivalent);
        const MeridianPowers ordered = OrderedMeridianPowers(exact, rounded.lens);
        orderedFirst = ordered.along;
        orderedSecond = ordered.across;
        report.rounding = RoundingReport{schedule->name, InForm(rounded.lens, form), rounded.sphereOutside,
                                         rounded.cylinderOutside};
        report.residual = InForm(SphereCylinderOf(Difference(VectorOf(exact), VectorOf(rounded.lens))), form);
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
    if (report.residual) {
        json += JsonPrescription(
            *report.residual,
            ",\"text\":" + JsonString(ClinicalLens(ResidualLens(*report.residual), written)));
    } else {
        json += "null";
    }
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
    return ClinicalLens(ResidualLens(residual), notation);
}

std::string ErrorJson(const std::string& kind, const std::string& message) {
    return "{\"error\":{\"kind\":" + JsonString(kind) + ",\"message\":" + JsonString(message) + "}}";
}

}  // namespace vertexcalc
