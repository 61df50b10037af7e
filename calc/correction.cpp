// SPDX-License-Identifier: MIT
#include "calc/correction.h"

#include "calc/extended.h"
#include "calc/float_to_text.h"
#include "calc/powers_of_ten.h"
#include "calc/stored_value.h"

namespace vertexcalc {

double spectaclepower = 0;
double vd = 0;
double clpower = 0;

// The conversions are flattened: with every step compiled into the one
// function, the compiler unpacks the constants once and schedules the steps
// together. The error paths stay out of line.
[[gnu::flatten]] double ConvertPower(double power, double vdMillimetres, VertexDirection direction) {
    // The order of the factors matters near d * F = 1: millimetres to metres
    // first, then times the power, each step rounded.
    const Extended numerator = FromDouble(power);
    const Extended metres = Checked(Multiply(kOneThousandth, FromDouble(vdMillimetres)));
    const Extended product = Checked(Multiply(metres, numerator));
    const Extended one = kPowersOfTen[0];
    const Extended denominator =
        Checked(direction == VertexDirection::ToContactLens ? Subtract(one, product) : Add(one, product));
    return Stored(Checked(Divide(numerator, denominator)));
}

[[gnu::flatten]] std::string CalcClPower(std::string_view spectaclePowerText, std::string_view vdText,
                                         char32_t separator) {
    // Each value is kept as soon as its own step succeeds.
    spectaclepower = ReadStored(spectaclePowerText, separator);
    vd = ReadStored(vdText, separator);
    clpower = ConvertPower(spectaclepower, vd, VertexDirection::ToContactLens);
    return FloatToText(clpower, separator);
}

[[gnu::flatten]] std::string CalcSpectaclePower(std::string_view clPowerText, std::string_view vdText,
                                                char32_t separator) {
    const double power = ReadStored(clPowerText, separator);
    const double distance = ReadStored(vdText, separator);
    return FloatToText(ConvertPower(power, distance, VertexDirection::ToSpectacle), separator);
}

}  // namespace vertexcalc
