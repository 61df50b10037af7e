// SPDX-License-Identifier: MIT
// FitFromFields: a fit's one-line fields, read in the order a front end
// shows them so that the first bad one is the one reported.
#include "calc/requests/eye_fit.h"

#include <string>

#include "calc/requests/clinic_requests.h"

namespace vertexcalc {

namespace {

// Reads one eye's fields, each named after the eye: "Right eye",
// "Right eye K", "Right eye base curve", "Right eye rotation"; readings in
// dioptres with the keratometric index `index`.
EyeRequest ReadEye(Eye eye, const EyeFields& fields, double index) {
    const std::string name(EyeName(eye));
    EyeRequest request;
    request.eye = eye;
    request.spectacle = ReadPrescriptionNotation({fields.prescription.text, name}, eye);
    if (fields.keratometry) {
        request.keratometry = ReadKeratometryNotation({fields.keratometry->text, name + " K"}, index);
    }
    if (fields.baseCurve) {
        request.baseCurve = ReadBaseCurveNotation({fields.baseCurve->text, name + " base curve"});
    }
    if (fields.rotation) {
        request.rotation = ReadRotation(name + " rotation", fields.rotation->text);
    }
    request.prism = fields.prism;
    request.add = fields.add;
    return request;
}

}  // namespace

Fit FitFromFields(const FitFields& fields, FitRequest request, char32_t separator) {
    request.eyes.clear();
    if (fields.right) {
        request.eyes.push_back(ReadEye(Eye::Right, *fields.right, request.keratometricIndex));
    }
    if (fields.left) {
        request.eyes.push_back(ReadEye(Eye::Left, *fields.left, request.keratometricIndex));
    }
    if (request.eyes.empty()) {
        const std::string name(EyeName(Eye::Right));
        throw EFieldError(name,
                          name + ": a fit needs a prescription for the right eye, the left eye or both");
    }
    request.vertexDistance = ReadFieldText(fields.vertexDistance, separator);
    if (!fields.vertexDistance.name.empty()) {
        request.distanceName = std::string(fields.vertexDistance.name);
    }
    request.separator = separator;
    return FitEyes(request);
}

}  // namespace vertexcalc
