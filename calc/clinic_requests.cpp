// SPDX-License-Identifier: MIT
#include "calc/clinic_requests.h"

#include <string>

#include "calc/field_values.h"
#include "calc/stored_value.h"
#include "calc/vertex_distance_change.h"

namespace vertexcalc {

double ReadFieldText(const FieldText& field, char32_t separator) {
    return field.name.empty() ? ReadStored(field.text, separator)
                              : ReadFieldNumber(field.name, field.text, separator);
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
    const double power = ReadFieldText(request.sphere, separator);
    const double distance = ReadFieldText(request.distance, separator);

    if (!input) {
        const double exact = newDistance
                                 ? ChangeVertexDistance({power, 0, 180}, distance, *newDistance).sphere
                                 : ConvertPower(power, distance, request.direction);
        return {SphereReport(exact, request.schedule), CylinderForm::Minus};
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
    return {ToricReport(minus, plus, form, request.schedule, request.keepSphericalEquivalent), form};
}

LensRotation ReadRotation(std::string_view field, std::string_view text) {
    const auto fail = [&] {
        return EFieldError(std::string(field), std::string(field) +
                                                   " must be whole degrees and L or R, as 15L or 15R, not '" +
                                                   std::string(text) + "'");
    };
    if (text.size() < 2 || text.size() > 3) {
        throw fail();
    }
    int degrees = 0;
    for (const char c : text.substr(0, text.size() - 1)) {
        if (c < '0' || c > '9') {
            throw fail();
        }
        degrees = degrees * 10 + (c - '0');
    }
    const char side = text.back();
    if (degrees > 90 || (side != 'L' && side != 'l' && side != 'R' && side != 'r')) {
        throw fail();
    }
    return {degrees, side == 'L' || side == 'l' ? RotationSide::Left : RotationSide::Right};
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
    const LensRotation rotation =
        request.rotation ? ReadRotation(request.rotation->name, request.rotation->text) : LensRotation{};
    const double distance = request.distance ? ReadFieldText(*request.distance, separator) : 0;

    const Prescription minus = OverRefractedLens(lens, over, rotation, distance);
    return {ToricReport(minus, Transposed(minus), request.form, request.schedule,
                        request.keepSphericalEquivalent),
            request.form};
}

}  // namespace vertexcalc
