// SPDX-License-Identifier: MIT
#include "calc/optics/vertex_conversion.h"

#include "calc/arith/extended.h"
#include "calc/arith/powers_of_ten.h"
#include "calc/numbers/checked_result.h"

namespace vertexcalc {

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
    return StoredResult(Divide(numerator, denominator));
}

}  // namespace vertexcalc
