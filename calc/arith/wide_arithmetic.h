// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace vertexcalc {

// An unsigned 128-bit integer as two halves; enough arithmetic for the
// extended-precision routines, identical on every compiler.
struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;

    friend constexpr bool operator==(U128, U128) = default;
};

// Full product of two 64-bit numbers, by 32-bit limbs. Used where the
// compiler has no 128-bit integer type and kept tested everywhere.
constexpr U128 MultiplyWidePortable(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & 0xFFFFFFFFu;
    const std::uint64_t aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu;
    const std::uint64_t bHi = b >> 32;

    const std::uint64_t lowLow = aLo * bLo;
    const std::uint64_t highLow = aHi * bLo;
    const std::uint64_t lowHigh = aLo * bHi;
    const std::uint64_t highHigh = aHi * bHi;

    // The middle sum cannot overflow: each term is below 2^64 - 2^33 + 1.
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + lowHigh;
    return {highHigh + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

// Full product of two 64-bit numbers.
constexpr U128 MultiplyWide(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
    __extension__ using Uint128 = unsigned __int128;
    const Uint128 product = static_cast<Uint128>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    return MultiplyWidePortable(a, b);
#endif
}

struct WideQuotient {
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
};

// (high * 2^64 + low) / divisor, for a divisor with its top bit set and
// high < divisor, so the quotient fits in 64 bits. Schoolbook division in
// 32-bit digits (Knuth's algorithm D). Used where the compiler has no
// 128-bit integer type and kept tested everywhere.
constexpr WideQuotient DivideWidePortable(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t divisorHigh = divisor >> 32;
    const std::uint64_t divisorLow = divisor & 0xFFFFFFFFu;
    const std::uint64_t lowHigh = low >> 32;
    const std::uint64_t lowLow = low & 0xFFFFFFFFu;

    // Each step estimates a 32-bit quotient digit from the top digits and
    // corrects it at most twice.
    const auto digit = [&](std::uint64_t partial, std::uint64_t next) {
        std::uint64_t q = partial / divisorHigh;
        std::uint64_t rest = partial - q * divisorHigh;
        while (q >= kBase || q * divisorLow > ((rest << 32) | next)) {
            --q;
            rest += divisorHigh;
            if (rest >= kBase) {
                break;
            }
        }
        return q;
    };

    const std::uint64_t quotientHigh = digit(high, lowHigh);
    const std::uint64_t partial = ((high << 32) | lowHigh) - quotientHigh * divisor;
    const std::uint64_t quotientLow = digit(partial, lowLow);
    const std::uint64_t remainder = ((partial << 32) | lowLow) - quotientLow * divisor;
    return {(quotientHigh << 32) | quotientLow, remainder};
}

// (high * 2^64 + low) / divisor, for a divisor with its top bit set and
// high < divisor, so the quotient fits in 64 bits.
inline WideQuotient DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
#if defined(__x86_64__) && defined(__GNUC__)
    // The processor divides 128 by 64 bits in one instruction when the
    // quotient fits, as it does here; for unsigned __int128 the compiler
    // calls a library routine that must allow any quotient.
    WideQuotient q;
    __asm__("divq %[divisor]"
            : "=a"(q.quotient), "=d"(q.remainder)
            : [divisor] "rm"(divisor), "a"(low), "d"(high)
            : "cc");
    return q;
#elif defined(__SIZEOF_INT128__)
    __extension__ using Uint128 = unsigned __int128;
    const auto quotient = static_cast<std::uint64_t>(((static_cast<Uint128>(high) << 64) | low) / divisor);
    // The remainder is below 2^64, so the low halves alone give it.
    return {quotient, low - quotient * divisor};
#else
    return DivideWidePortable(high, low, divisor);
#endif
}

}  // namespace vertexcalc
