// SPDX-License-Identifier: MIT
#pragma once

#include "calc/numbers/exact_decimal.h"

namespace vertexcalc {

// A lens that can be ordered, its powers exact decimals: sphere, cylinder
// and axis (1 .. 180). A cylinder of 0 makes it a sphere (DS), with axis 0.
struct Lens {
    Decimal sphere;
    Decimal cylinder;
    int axis = 0;

    bool IsSpherical() const { return cylinder.millionths == 0; }
    friend constexpr bool operator==(const Lens&, const Lens&) = default;
};

}  // namespace vertexcalc
