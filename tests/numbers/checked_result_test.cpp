// SPDX-License-Identifier: MIT
#include "calc/numbers/checked_result.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/arith/powers_of_ten.h"
#include "calc/numbers/calc_error.h"

namespace vertexcalc {
namespace {

constexpr Extended kZero{};
constexpr Extended kLargest{0x7FFE, 0xFFFFFFFFFFFFFFFF};

std::string KindOfChecked(ExtendedResult result) {
    try {
        Checked(result);
        return "none";
    } catch (const CalcError& error) {
        return error.Kind();
    }
}

// 0 / 0 used to come back as a NaN with its flag dropped, to fail later as
// an overflow when stored (an assertion in a debug build).
TEST(CheckedResultTest, InvalidOperationIsAnErrorNotANaN) {
    struct Case {
        const char* operation;
        ExtendedResult result;
        const char* kind;
    };
    const Case cases[] = {
        {"0 / 0", Divide(kZero, kZero), "EInvalidOp"},
        {"1 / 0", Divide(kPowersOfTen[0], kZero), "EZeroDivide"},
        {"largest * 10", Multiply(kLargest, kPowersOfTen[1]), "EOverflow"},
        {"1 / 10", Divide(kPowersOfTen[0], kPowersOfTen[1]), "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KindOfChecked(c.result), c.kind) << c.operation;
    }
}

}  // namespace
}  // namespace vertexcalc
