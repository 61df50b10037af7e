// SPDX-License-Identifier: MIT
#include "calc/stored_value.h"

#include <string>

#include "calc/calc_error.h"
#include "calc/text_to_float.h"

namespace vertexcalc {

double Stored(Extended value) {
    const FloatResult<double> stored = ToDouble(value);
    if (!stored) {
        throw EOverflow();
    }
    return stored.value;
}

Extended Checked(ExtendedResult result) {
    if (result.flags & kInvalid) {
        throw EInvalidOp();
    }
    if (result.flags & kDivideByZero) {
        throw EZeroDivide();
    }
    if (result.flags & kOverflow) {
        throw EOverflow();
    }
    return result.value;
}

double ReadStored(std::string_view text, char32_t separator) {
    const auto value = TextToExtended(text, separator);
    if (!value) {
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    }
    return Stored(*value);
}

}  // namespace vertexcalc
