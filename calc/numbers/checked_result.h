// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "calc/arith/extended.h"

namespace vertexcalc {

// The double a value is stored as, rounded to nearest.
// Throws EOverflow when the value is beyond the double range.
double Stored(Extended value);

// The value an operation gave, when it raised no condition.
// Throws EInvalidOp for an operation without a meaningful result (0 / 0),
// EZeroDivide for a division by zero, otherwise EOverflow for an overflow.
Extended Checked(ExtendedResult result);

// The double a step of the calculation keeps: the operation's result,
// Checked, then Stored.
//   Add(FromDouble(-5), FromDouble(-2)) -> -7
// Throws as Checked does, then as Stored does.
double StoredResult(ExtendedResult result);

// Reads a number by the text-to-number rules and stores it as a double.
//   ("-3", '.') -> -3, ("2,5", ',') -> 2.5, ("1e-400", '.') -> 0
// Throws EConvertError ("'<text>' is not a valid floating point value") for a
// text that is not a number, EOverflow for one beyond the double range.
double ReadStored(std::string_view text, char32_t separator);

}  // namespace vertexcalc
