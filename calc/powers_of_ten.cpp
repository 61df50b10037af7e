// SPDX-License-Identifier: MIT
#include "calc/powers_of_ten.h"

#include <cassert>

namespace vertexcalc {

ExtendedResult ScaleByPowerOfTen(Extended x, int k) {
    assert(-kPowerOfTenLimit < k && k < kPowerOfTenLimit);
    const auto apply = k >= 0 ? Multiply : Divide;
    const unsigned n = static_cast<unsigned>(k >= 0 ? k : -k);

    const Extended factors[] = {kPowersOfTen[n % 32], kPowersOfTenBy32[(n / 32) % 16],
                                kPowersOfTenBy512[n / 512]};
    Extended value = x;
    for (const Extended factor : factors) {
        if (factor == kPowersOfTen[0]) {
            continue;  // multiplying or dividing by 1 is exact
        }
        const ExtendedResult result = apply(value, factor);
        if (!result) {
            return result;
        }
        value = result.value;
    }
    return {value, 0};
}

}  // namespace vertexcalc
