// SPDX-License-Identifier: MIT
#include "calc/requests/clinic_requests.h"

#include <string>

#include "calc/numbers/checked_result.h"
#include "calc/optics/lens_rounding.h"
#include "calc/optics/power_vector.h"
#include "calc/optics/vertex_distance_change.h"
#include "calc/requests/field_values.h"

namespace vertexcalc {

bool ClinicRequest::IsClinical() const {
    return alwaysChecked || cylinder || newDistance || schedule != nullptr ||
           direction == VertexDirection::ToSpectacle;
}

namespace {

Prescription Compensated(const Prescription& lens, LensRotation rotation) {
    return {lens.sphere, lens.cylinder, CompensatedAxis(lens.axis, rotation)};
}

// The axis of the lens to order as the report writes it: the rounded lens's
// when it has a cylinder, otherwise the exact lens's whole degree.
int OrderedAxis(const LensReport& report) {
    const auto& rounding = report.rounding;
    return rounding && !rounding->lens.IsSpherical() ? rounding->lens.axis : report.exact.axis;
}

// The name a message gives the field: its own, or the operand's.
std::string_view NameOf(const FieldText& field, std::string_view operand) {
    return field.name.empty() ? operand : field.name;
}

}  // namespace

void CheckPowers(PlausibilityChecks& checks, std::string_view field, std::string_view name,
                 const Prescription& lens) {
    checks.Power(field, name, lens.sphere);
    if (lens.cylinder != 0) {
        checks.Power(field, name, CrossMeridian(lens));
    }
}

LensReport CompensatedToricReport(const Prescription& minus, const Prescription& plus, CylinderForm form,
                                  const Schedule* schedule, bool keepSphericalEquivalent,
                                  std::optional<LensRotation> rotation, const ResidualPlane& plane) {
    if (!rotation) {
        return ToricReport(ExactLensOf(minus), plus, form, schedule, keepSphericalEquivalent, plane);
    }
    // A trial lens at the prescribed axis settled turned: the order is
    // turned the other way, so that it settles on the axis.
    LensReport report = ToricReport(ExactLensOf(Compensated(minus, *rotation)), Compensated(plus, *rotation),
                                    form, schedule, keepSphericalEquivalent, plane);
    const int prescribed = form == CylinderForm::Minus ? minus.axis : plus.axis;
    report.rotation = RotationNote{*rotation, SittingAxis(prescribed, *rotation), OrderedAxis(report)};
    if (report.rounding) {
        // The order turns on the eye as the trial lens did: what it leaves
        // uncorrected is the refraction minus the lens where it sits.
        Lens sitting = InForm(report.rounding->lens, form);  // minus form: transposing twice gives it back
        if (!sitting.IsSpherical()) {
            sitting.axis = SittingAxis(sitting.axis, *rotation);
        }
        report.residual = MeasuredResidual(ResidualOf(ExactLensOf(minus), sitting), plane, form);
    }
    return report;
}

ClinicResult ClinicConversion(const ClinicRequest& request, char32_t separator) {
    std::optional<double> newDistance;
    if (request.newDistance) {
        newDistance = ReadFieldText(*request.newDistance, separator);
    }
    std::optional<Prescription> input;
    if (request.cylinder) {
        input = Prescription{0, ReadFieldText(*request.cylinder, separator),
                             ReadFieldAxis(request.axis->name, request.axis->text, separator)};
    }
    std::optional<LensRotation> rotation;
    if (request.rotation) {
        rotation = ReadRotation(request.rotation->name, request.rotation->text);
        if (!input) {
            throw EFieldError(
                std::string(request.rotation->name),
                std::string(request.rotation->name) + " needs a cylinder: a sphere has no axis to turn");
        }
    }
    const double power = ReadFieldText(request.sphere, separator);
    const double distance = ReadFieldText(request.distance, separator);
    // A contact lens's residual is carried from the cornea to the refraction's
    // distance; a spectacle lens's is measured where the lens is.
    const ResidualPlane plane =
        newDistance ? ResidualPlane{*newDistance, false}
                    : ResidualPlane{distance, request.direction == VertexDirection::ToContactLens};

    PlausibilityChecks checks(separator);
    const bool clinical = request.IsClinical();
    if (clinical) {
        checks.VertexDistance(request.distance.name, NameOf(request.distance, request.distanceName),
                              request.distance.text, distance);
        if (newDistance) {
            checks.VertexDistance(request.newDistance->name, request.newDistance->name,
                                  request.newDistance->text, *newDistance);
        }
        CheckPowers(checks, request.sphere.name, NameOf(request.sphere, request.sphereName),
                    {power, input ? input->cylinder : 0, 180});
    }

    if (!input) {
        const double exact = newDistance
                                 ? ChangeVertexDistance({power, 0, 180}, distance, *newDistance).sphere
                                 : ConvertPower(power, distance, request.direction);
        if (clinical) {
            checks.Power("", "the result", exact);
        }
        return {SphereReport(exact, request.schedule, plane), CylinderForm::Minus, checks.Warnings()};
    }
    input->sphere = power;
    const CylinderForm form = request.form.value_or(FormOf(*input));
    Prescription minus;
    Prescription plus;
    if (newDistance) {
        // The new distance keeps the input's form; the other is its transposition.
        const Prescription moved = ChangeVertexDistance(*input, distance, *newDistance);
        const bool movedIsMinus = FormOf(*input) == CylinderForm::Minus;
        minus = movedIsMinus ? moved : Transposed(moved);
        plus = movedIsMinus ? Transposed(moved) : moved;
    } else {
        minus = ConvertPrescription(*input, distance, request.direction, CylinderForm::Minus);
        plus = ConvertPrescription(*input, distance, request.direction, CylinderForm::Plus);
    }
    CheckPowers(checks, "", "the result", minus);
    return {CompensatedToricReport(minus, plus, form, request.schedule, request.keepSphericalEquivalent,
                                   rotation, plane),
            form, checks.Warnings()};
}

namespace {

Prescription ReadLens(const LensFields& fields, char32_t separator) {
    return {ReadFieldText(fields.sphere, separator), ReadFieldText(fields.cylinder, separator),
            ReadFieldAxis(fields.axis.name, fields.axis.text, separator)};
}

}  // namespace

ClinicResult OverRefractionConversion(const OverRefractionRequest& request, char32_t separator) {
    const Prescription lens = ReadLens(request.lens, separator);
    const Prescription over = ReadLens(request.over, separator);
    const std::optional<LensRotation> rotation =
        request.rotation ? std::optional(ReadRotation(request.rotation->name, request.rotation->text))
                         : std::nullopt;
    const double distance = request.distance ? ReadFieldText(*request.distance, separator) : 0;

    PlausibilityChecks checks(separator);
    if (request.distance) {
        checks.VertexDistance(request.distance->name, request.distance->name, request.distance->text,
                              distance);
    }
    CheckPowers(checks, request.lens.sphere.name, request.lens.sphere.name, lens);
    CheckPowers(checks, request.over.sphere.name, request.over.sphere.name, over);

    const ExactLens ordered = OverRefractedLens(lens, over, rotation.value_or(LensRotation{}), distance);
    CheckPowers(checks, "", "the result", ordered.minusForm);
    ClinicResult result{ToricReport(ordered, Transposed(ordered.minusForm), request.form, request.schedule,
                                    request.keepSphericalEquivalent, {distance, true}),
                        request.form, checks.Warnings()};
    if (rotation) {
        // Where the trial lens sits, written in the form of the order.
        const int labelled = FormOf(lens) == request.form ? lens.axis : PerpendicularAxis(lens.axis);
        result.report.rotation =
            RotationNote{*rotation, SittingAxis(labelled, *rotation), OrderedAxis(result.report)};
        // The order turns on the eye as the trial lens did, and what it
        // leaves uncorrected turns with it.
        std::optional<Prescription>& residual = result.report.residual;
        if (residual && residual->cylinder != 0) {
            residual->axis = SittingAxis(residual->axis, *rotation);
        }
    }
    return result;
}

}  // namespace vertexcalc
