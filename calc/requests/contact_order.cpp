// SPDX-License-Identifier: MIT
#include "calc/requests/contact_order.h"

#include "calc/numbers/checked_result.h"
#include "calc/numbers/exact_decimal.h"
#include "calc/numbers/float_to_text.h"
#include "calc/optics/toric.h"
#include "calc/requests/json_text.h"
#include "calc/requests/keratometry_text.h"
#include "calc/requests/lens_report_text.h"

namespace vertexcalc {

namespace {

// The spectacle lens that `lens`, worn on the cornea, stands for at `vertexDistance`.
Prescription AtSpectacle(const Lens& lens, double vertexDistance) {
    const Prescription contact{Stored(ToExtended(lens.sphere)), Stored(ToExtended(lens.cylinder)),
                               lens.IsSpherical() ? 180 : lens.axis};
    return ConvertPrescription(contact, vertexDistance, VertexDirection::ToSpectacle, CylinderForm::Minus);
}

double Millimetres(Decimal value) {
    return Stored(ToExtended(value));
}

}  // namespace

std::string ContactOrderText(const VisionDocument& document, double vertexDistance,
                             const Notation& notation) {
    std::string text =
        "Contact lens order\nVertex distance: " + FloatToText(vertexDistance, notation.separator) + " mm\n";
    for (const PrescribedEye& eye : document.eyes) {
        text += std::string(EyeName(eye.eye)) + ": " + ClinicalLens(eye.lens, notation);
        if (eye.backCurve) {
            text += ", base curve " + Hundredths(Millimetres(*eye.backCurve), notation.separator) + " mm";
        }
        text += "\n  at the spectacle plane: " +
                ExactPrescription(AtSpectacle(eye.lens, vertexDistance), notation) + "\n";
        for (const std::string& note : eye.notes) {
            text += "  Note: " + note + "\n";
        }
    }
    return text;
}

std::string ContactOrderJson(const VisionDocument& document, double vertexDistance,
                             const Notation& notation) {
    const Notation written{notation.unicode, U'.'};
    std::string json = "{\"vertex_distance\":" + JsonNumber(vertexDistance) + ",\"eyes\":[";
    for (const PrescribedEye& eye : document.eyes) {
        if (&eye != &document.eyes.front()) {
            json += ',';
        }
        json += "{\"eye\":" + std::string(eye.eye == Eye::Right ? "\"right\"" : "\"left\"") +
                ",\"lens\":" + JsonLens(eye.lens, written) +
                ",\"base_curve\":" + (eye.backCurve ? JsonDecimal(*eye.backCurve) : std::string("null")) +
                ",\"at_spectacle\":" + JsonPrescription(AtSpectacle(eye.lens, vertexDistance)) +
                ",\"notes\":[";
        for (const std::string& note : eye.notes) {
            json += (&note != &eye.notes.front() ? "," : "") + JsonString(note);
        }
        json += "]}";
    }
    return json + "]}";
}

}  // namespace vertexcalc
