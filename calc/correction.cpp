// SPDX-License-Identifier: MIT
#include "calc/correction.h"

#include "calc/calc_error.h"
#include "calc/extended.h"
#include "calc/float_to_text.h"
#include "calc/powers_of_ten.h"
#include "calc/text_to_float.h"

namespace vertexcalc {

double spectaclepower = 0;
double vd = 0;
double clpower = 0;

namespace {

char32_t decimalSeparator = U'.';

// The double a value is stored as.
double Stored(Extended value) {
    const FloatResult<double> stored = ToDouble(value);
    if (!stored) {
        throw EOverflow();
    }
    return stored.value;
}

double ReadField(std::string_view text, char32_t separator) {
    const auto value = TextToExtended(text, separator);
    if (!value) {
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    }
    return Stored(*value);
}

// Raises the error the arithmetic's conditions stand for.
Extended Checked(ExtendedResult result) {
    if (result.flags & kDivideByZero) {
        throw EZeroDivide();
    }
    if (result.flags & kOverflow) {
        throw EOverflow();
    }
    return result.value;
}

}  // namespace

char32_t DecimalSeparator() {
    return decimalSeparator;
}

void SetDecimalSeparator(char32_t separator) {
    decimalSeparator = separator;
}

std::string CalcClPower(std::string_view spectaclePowerText, std::string_view vdText) {
    const char32_t separator = decimalSeparator;
    spectaclepower = ReadField(spectaclePowerText, separator);
    vd = ReadField(vdText, separator);

    // The order of the factors matters near d * F = 1: millimetres to metres
    // first, then times the power, each step rounded.
    const Extended power = FromDouble(spectaclepower);
    const Extended metres = Checked(Multiply(kOneThousandth, FromDouble(vd)));
    const Extended product = Checked(Multiply(metres, power));
    const Extended denominator = Checked(Subtract(kPowersOfTen[0], product));
    const Extended quotient = Checked(Divide(power, denominator));

    clpower = Stored(quotient);
    return FloatToText(clpower, separator);
}

}  // namespace vertexcalc
