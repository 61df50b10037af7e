// SPDX-License-Identifier: MIT
#include "cli/option_values.h"

namespace vertexcalc::cli {

double ReadOptionNumber(std::string_view option, std::string_view text, char32_t separator) {
    return AsOption([&] { return ReadFieldNumber(option, text, separator); });
}

double ReadPositiveOption(std::string_view option, std::string_view text, char32_t separator) {
    return AsOption([&] { return ReadPositiveField(option, text, separator); });
}

int ReadAxis(std::string_view option, std::string_view text, char32_t separator) {
    return AsOption([&] { return ReadFieldAxis(option, text, separator); });
}

}  // namespace vertexcalc::cli
