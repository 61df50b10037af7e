// SPDX-License-Identifier: MIT
#include "cli/option_values.h"

#include <cmath>
#include <string>

#include "calc/calc_error.h"
#include "calc/stored_value.h"
#include "cli/cli_error.h"

namespace vertexcalc::cli {

double ReadOptionNumber(std::string_view option, std::string_view text, char32_t separator) {
    try {
        return ReadStored(text, separator);
    } catch (const CalcError& error) {
        throw UsageError(std::string(option) + ": " + error.Message());
    }
}

double ReadPositiveOption(std::string_view option, std::string_view text, char32_t separator) {
    const double value = ReadOptionNumber(option, text, separator);
    if (!(value > 0)) {
        throw UsageError(std::string(option) + " must be above 0, not '" + std::string(text) + "'");
    }
    return value;
}

int ReadAxis(std::string_view option, std::string_view text, char32_t separator) {
    double degrees = -1;
    try {
        degrees = ReadStored(text, separator);
    } catch (const CalcError&) {
        // Reported below, in the same words as a number out of range.
    }
    if (!(degrees >= 0 && degrees <= 180 && degrees == std::floor(degrees))) {
        throw UsageError(std::string(option) + " must be a whole number of degrees from 0 to 180, not '" +
                         std::string(text) + "'");
    }
    const int axis = static_cast<int>(degrees);
    return axis == 0 ? 180 : axis;
}

}  // namespace vertexcalc::cli
