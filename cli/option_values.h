// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "calc/requests/field_values.h"
#include "cli/cli_error.h"

namespace vertexcalc::cli {

// Runs `read`, which reads option values through calc/requests/field_values.h or
// calc/requests/clinic_requests.h with the options' names as field names, and gives
// a bad value back as the usage error it is on the command line.
//   AsOption([] { return ReadFieldNumber("--cyl", "abc", '.'); })
//   -> UsageError "--cyl: 'abc' is not a valid floating point value"
template <typename Read>
auto AsOption(Read read) {
    try {
        return read();
    } catch (const EFieldError& error) {
        throw UsageError(error.Message());
    }
}

// The field readers for one option value, as usage errors.
//   ReadOptionNumber("--cyl", "abc") -> UsageError "--cyl: 'abc' is not a valid floating point value"
//   ReadPositiveOption("--step", "0") -> UsageError "--step must be above 0, not '0'"
//   ReadAxis("--axis", "0") -> 180, "200" -> UsageError
//   "--axis must be a whole number of degrees from 0 to 180, not '200'"
double ReadOptionNumber(std::string_view option, std::string_view text, char32_t separator);
double ReadPositiveOption(std::string_view option, std::string_view text, char32_t separator);
int ReadAxis(std::string_view option, std::string_view text, char32_t separator);

}  // namespace vertexcalc::cli
