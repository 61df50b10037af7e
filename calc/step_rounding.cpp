// SPDX-License-Identifier: MIT
#include "calc/step_rounding.h"

#include <cmath>
#include <compare>

#include "calc/extended.h"
#include "calc/stored_value.h"

namespace vertexcalc {

double RoundToStep(double value, double step) {
    // fmod is exact: value = n * step + remainder, with n truncated toward
    // zero and the remainder of value's sign, smaller than step.
    const double remainder = std::fmod(value, step);
    const Extended remainderX = FromDouble(remainder);
    const Extended stepX = FromDouble(step);
    // Doubling is exact in the wider exponent range; it cannot overflow there.
    const Extended twice = Add(remainderX, remainderX).value;
    Extended toMultiple = remainderX.Negated();
    if (remainder > 0 && Compare(twice, stepX) != std::partial_ordering::less) {
        // step - remainder is exact, as remainder is at least half of step.
        toMultiple = Subtract(stepX, remainderX).value;
    } else if (remainder < 0 && Compare(twice.Negated(), stepX) == std::partial_ordering::greater) {
        toMultiple = Subtract(stepX.Negated(), remainderX).value;
    }
    return Stored(Checked(Add(FromDouble(value), toMultiple)));
}

}  // namespace vertexcalc
