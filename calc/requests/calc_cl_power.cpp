// SPDX-License-Identifier: MIT
#include "calc/requests/calc_cl_power.h"

#include "calc/numbers/checked_result.h"
#include "calc/numbers/float_to_text.h"

namespace vertexcalc {

double spectaclepower = 0;
double vd = 0;
double clpower = 0;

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
