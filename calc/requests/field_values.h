// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "calc/numbers/calc_error.h"
#include "calc/numbers/exact_decimal.h"

namespace vertexcalc {

// A value typed in a named field (a command-line option, a field of the web
// page) that is not what the field takes. The message starts with the
// field's name, so a front end can show it as it is or beside the field.
class EFieldError final : public CalcError {
public:
    EFieldError(std::string field, std::string message)
        : CalcError(std::move(message)), field_(std::move(field)) {}
    const std::string& Field() const noexcept { return field_; }
    const char* Kind() const noexcept override { return "EFieldError"; }

private:
    std::string field_;
};

// Field values are read as the calculation reads numbers, with the same
// decimal separator, and stored as doubles. `field` names the field in the
// message ("--cyl", "--table STEP", "Cylinder").

// Any number in the double range.
//   ("--cyl", "abc") -> EFieldError "--cyl: 'abc' is not a valid floating point value"
double ReadFieldNumber(std::string_view field, std::string_view text, char32_t separator);

// A number above 0.
//   ("--step", "0") -> EFieldError "--step must be above 0, not '0'"
double ReadPositiveField(std::string_view field, std::string_view text, char32_t separator);

// An axis: a whole number of degrees from 0 to 180, with 0 given back as 180.
//   ("--axis", "90") -> 90, "0" -> 180, "090" -> 90, "200" or "12.5" or "abc" -> EFieldError
//   "--axis must be a whole number of degrees from 0 to 180, not '200'"
int ReadFieldAxis(std::string_view field, std::string_view text, char32_t separator);

// A text and the field it was typed in. A named field's bad text is an
// EFieldError naming it (calc/requests/field_values.h); an unnamed one (clpower's
// operands) fails as the calculation reads numbers, with EConvertError.
struct FieldText {
    std::string_view text;
    std::string_view name;
};

// Reads `field` as a number in the double range, as described above.
//   ({"-3", ""}) -> -3; ({"x", "Sphere"}) -> EFieldError "Sphere: 'x' is not a valid floating point value"
double ReadFieldText(const FieldText& field, char32_t separator);

// Reads a named `field` as an exact decimal (ReadDecimal).
//   ({"-0.5", "FROM"}) -> -0.5; ({"0.0000001", "--step"}) -> EFieldError
//   "--step: '0.0000001' has more than 6 decimals"
Decimal ReadFieldDecimal(const FieldText& field, char32_t separator);

// Reads a named `field` as a step: an exact decimal above 0.
//   ({"0.25", "STEP"}) -> 0.25; ({"0", "--step"}) -> EFieldError "--step must be above 0, not '0'"
Decimal ReadFieldStep(const FieldText& field, char32_t separator);

}  // namespace vertexcalc
