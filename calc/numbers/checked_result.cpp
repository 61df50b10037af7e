// SPDX-License-Identifier: MIT
#include "calc/numbers/checked_result.h"

#include <string>

#include "calc/numbers/calc_error.h"
#include "calc/numbers/text_to_float.h"

namespace vertexcalc {

namespace {

// Out of line, so that the checks that pass stay small enough to inline.
[[noreturn, gnu::noinline]] void ThrowFor(FloatFlags flags) {
    if (flags & kInvalid) {
        throw EInvalidOp();
    }
    if (flags & kDivideByZero) {
        throw EZeroDivide();
    }
    throw EOverflow();
}

// Out of line for the same reason: the message is built only on failure.
[[noreturn, gnu::noinline]] void ThrowNotANumber(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

}  // namespace

double Stored(Extended value) {
    const FloatResult<double> stored = ToDouble(value);
    if (!stored) [[unlikely]] {
        ThrowFor(stored.flags);
    }
    return stored.value;
}

Extended Checked(ExtendedResult result) {
    if (!result) [[unlikely]] {
        ThrowFor(result.flags);
    }
    return result.value;
}

double StoredResult(ExtendedResult result) {
    return Stored(Checked(result));
}

double ReadStored(std::string_view text, char32_t separator) {
    const auto value = TextToExtended(text, separator);
    if (!value) [[unlikely]] {
        ThrowNotANumber(text);
    }
    return Stored(*value);
}

}  // namespace vertexcalc
