// SPDX-License-Identifier: MIT
#include "calc/requests/field_values.h"

#include <cmath>

#include "calc/numbers/checked_result.h"

namespace vertexcalc {

double ReadFieldNumber(std::string_view field, std::string_view text, char32_t separator) {
    try {
        return ReadStored(text, separator);
    } catch (const CalcError& error) {
        throw EFieldError(std::string(field), std::string(field) + ": " + error.Message());
    }
}

double ReadPositiveField(std::string_view field, std::string_view text, char32_t separator) {
    const double value = ReadFieldNumber(field, text, separator);
    if (!(value > 0)) {
        throw EFieldError(std::string(field),
                          std::string(field) + " must be above 0, not '" + std::string(text) + "'");
    }
    return value;
}

int ReadFieldAxis(std::string_view field, std::string_view text, char32_t separator) {
    double degrees = -1;
    try {
        degrees = ReadStored(text, separator);
    } catch (const CalcError&) {
        // Reported below, in the same words as a number out of range.
    }
    if (!(degrees >= 0 && degrees <= 180 && degrees == std::floor(degrees))) {
        throw EFieldError(std::string(field), std::string(field) +
                                                  " must be a whole number of degrees from 0 to 180, not '" +
                                                  std::string(text) + "'");
    }
    const int axis = static_cast<int>(degrees);
    return axis == 0 ? 180 : axis;
}

double ReadFieldText(const FieldText& field, char32_t separator) {
    return field.name.empty() ? ReadStored(field.text, separator)
                              : ReadFieldNumber(field.name, field.text, separator);
}

Decimal ReadFieldDecimal(const FieldText& field, char32_t separator) {
    try {
        return ReadDecimal(field.text, separator);
    } catch (const CalcError& error) {
        const std::string name(field.name);
        throw EFieldError(name, name + ": " + error.Message());
    }
}

Decimal ReadFieldStep(const FieldText& field, char32_t separator) {
    const Decimal step = ReadFieldDecimal(field, separator);
    if (step.millionths <= 0) {
        const std::string name(field.name);
        throw EFieldError(name, name + " must be above 0, not '" + std::string(field.text) + "'");
    }
    return step;
}

}  // namespace vertexcalc
