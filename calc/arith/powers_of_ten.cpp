// SPDX-License-Identifier: MIT
#include "calc/arith/powers_of_ten.h"

#include <cassert>

namespace vertexcalc {

namespace {

// ScaleByPowerOfTen with two or three factors: large or tiny numbers, rare
// enough to be kept out of line, away from the callers' usual paths.
[[gnu::noinline]] ExtendedResult ScaleBySeveralFactors(Extended x, int k) {
    const auto n = static_cast<unsigned>(k >= 0 ? k : -k);
    ExtendedResult result{x, 0};
    // Steps stop at the first condition raised.
    const auto apply = [&](const Extended& factor) {
        if (result) {
            result = k >= 0 ? Multiply(result.value, factor) : Divide(result.value, factor);
        }
    };
    // Multiplying or dividing by 10^0 = 1 is exact, so it is skipped.
    if (n % 32 != 0) {
        apply(kPowersOfTen[n % 32]);
    }
    if ((n / 32) % 16 != 0) {
        apply(kPowersOfTenBy32[(n / 32) % 16]);
    }
    if (n / 512 != 0) {
        apply(kPowersOfTenBy512[n / 512]);
    }
    return result;
}

}  // namespace

ExtendedResult ScaleByPowerOfTen(Extended x, int k) {
    assert(-kPowerOfTenLimit < k && k < kPowerOfTenLimit);
    if (k == 0) {
        return {x, 0};
    }
    if (k > -32 && k < 32) {  // the usual case: one factor
        return k > 0 ? Multiply(x, kPowersOfTen[static_cast<unsigned>(k)])
                     : Divide(x, kPowersOfTen[static_cast<unsigned>(-k)]);
    }
    return ScaleBySeveralFactors(x, k);
}

std::uint64_t ScaleByPowerOfTenToInteger(Extended x, int k) {
    const auto n = static_cast<unsigned>(k >= 0 ? k : -k);
    const auto toInteger = [k](Extended value, const Extended& factor) {
        return k >= 0 ? MultiplyToInteger(value, factor) : DivideToInteger(value, factor);
    };
    if (n < 32) {  // the usual case: one factor
        return toInteger(x, kPowersOfTen[n]);
    }
    // The factor ScaleByPowerOfTen applies last, and the power that the
    // factors before it make up.
    const bool beyond512 = n >= 512;
    const Extended& last = beyond512 ? kPowersOfTenBy512[n / 512] : kPowersOfTenBy32[n / 32];
    const unsigned before = beyond512 ? n % 512 : n % 32;
    Extended value = x;
    if (before != 0) {
        const ExtendedResult scaled =
            ScaleByPowerOfTen(x, k >= 0 ? static_cast<int>(before) : -static_cast<int>(before));
        assert(scaled);
        value = scaled.value;
    }
    return toInteger(value, last);
}

}  // namespace vertexcalc
