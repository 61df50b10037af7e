// SPDX-License-Identifier: MIT
#pragma once

// Shows extended values in test failures as their two fields in hex.

#include <cstdint>
#include <ios>
#include <ostream>

#include "calc/arith/extended.h"

namespace vertexcalc {

inline void PrintTo(Extended x, std::ostream* out) {
    const auto flags = out->flags();
    *out << std::hex << std::uppercase << "{0x" << x.SignExponent() << ", 0x" << x.Significand() << '}';
    out->flags(flags);
}

}  // namespace vertexcalc
