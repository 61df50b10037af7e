// SPDX-License-Identifier: MIT
#include "calc/powers_of_ten.h"

#include <cassert>

namespace vertexcalc {

ExtendedResult ScaleByPowerOfTen(Extended x, int k) {
    assert(-kPowerOfTenLimit < k && k < kPowerOfTenLimit);
    const auto apply = k >= 0 ? Multiply : Divide;
    const unsigned n = static_cast<unsigned>(k >= 0 ? k : -k);

    // Multiplying or dividing by 10^0 = 1 is exact, so it is skipped.
    ExtendedResult result{x, 0};
    if (n % 32 != 0) {
        result = apply(x, kPowersOfTen[n % 32]);
    }
    if (const unsigned j = (n / 32) % 16; j != 0 && result) {
        result = apply(result.value, kPowersOfTenBy32[j]);
    }
    if (const unsigned i = n / 512; i != 0 && result) {
        result = apply(result.value, kPowersOfTenBy512[i]);
    }
    return result;
}

}  // namespace vertexcalc
