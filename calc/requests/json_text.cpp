// SPDX-License-Identifier: MIT
#include "calc/requests/json_text.h"

#include <nlohmann/json.hpp>

#include "calc/numbers/float_to_text.h"

namespace vertexcalc {

std::string JsonNumber(double value) {
    return FloatToText(value, U'.');
}

std::string JsonDecimal(Decimal value) {
    std::string text = ClinicalPower(value, Notation{});
    return text.starts_with('+') ? text.substr(1) : text;
}

std::string JsonString(const std::string& text) {
    return nlohmann::ordered_json(text).dump(-1, ' ', false,
                                             nlohmann::ordered_json::error_handler_t::replace);
}

std::string JsonPrescription(const Prescription& prescription, std::string_view more) {
    return "{\"sphere\":" + JsonNumber(prescription.sphere) +
           ",\"cylinder\":" + JsonNumber(prescription.cylinder) +
           ",\"axis\":" + (prescription.cylinder != 0 ? std::to_string(prescription.axis) : "null") +
           std::string(more) + "}";
}

std::string JsonLens(const Lens& lens, const Notation& notation) {
    return "{\"sphere\":" + JsonDecimal(lens.sphere) + ",\"cylinder\":" + JsonDecimal(lens.cylinder) +
           ",\"axis\":" + (lens.IsSpherical() ? "null" : std::to_string(lens.axis)) +
           ",\"text\":" + JsonString(ClinicalLens(lens, {notation.unicode, U'.'})) + "}";
}

std::string JsonWarnings(const std::vector<Warning>& warnings) {
    std::string json = "[";
    for (const Warning& warning : warnings) {
        json += (json.size() > 1 ? ",{\"field\":" : "{\"field\":") + JsonString(warning.field) +
                ",\"message\":" + JsonString(warning.message) + "}";
    }
    return json + "]";
}

}  // namespace vertexcalc
