// SPDX-License-Identifier: MIT
#pragma once

// Checks the error a failing case of a table ends in.

#include <gtest/gtest.h>

#include <string_view>

#include "calc/numbers/calc_error.h"

namespace vertexcalc {

// Expects `call` to throw an Error and hands it to `check`; `label` names the
// case when nothing is thrown. An error of another type is not caught, and
// fails the test.
template <typename Error, typename Call, typename Check>
void ExpectThrown(const Call& call, std::string_view label, const Check& check) {
    try {
        call();
        ADD_FAILURE() << label << ": no error";
    } catch (const Error& error) {
        check(error);
    }
}

// Expects `call` to throw a CalcError of `kind` ("EConvertError", ...) whose
// whole message is `message`.
template <typename Call>
void ExpectCalcError(const Call& call, std::string_view kind, std::string_view message,
                     std::string_view label) {
    ExpectThrown<CalcError>(call, label, [&](const CalcError& error) {
        EXPECT_EQ(std::string_view(error.Kind()), kind) << label;
        EXPECT_EQ(error.Message(), message) << label;
    });
}

// Expects `call` to throw a FieldError (EFieldError, which the requests
// define) naming `field`, whose whole message is `message`.
template <typename FieldError, typename Call>
void ExpectFieldError(const Call& call, std::string_view field, std::string_view message) {
    ExpectThrown<FieldError>(call, message, [&](const FieldError& error) {
        EXPECT_EQ(error.Field(), field) << message;
        EXPECT_EQ(error.Message(), message) << message;
    });
}

}  // namespace vertexcalc
