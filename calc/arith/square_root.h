// SPDX-License-Identifier: MIT
#pragma once

#include "calc/arith/extended.h"

namespace vertexcalc {

// The square root in the extended format, correctly rounded. The square root
// of a 64-bit significand is never exactly halfway between two extended
// values, so rounding to nearest needs no tie rule. Square roots of finite
// values neither overflow nor underflow. -0 gives -0; a negative x raises
// kInvalid and gives the x87's default NaN, like 0 / 0.
//   4 -> 2, 2 -> {0x3FFF, 0xB504F333F9DE6484}, 2^-16000 -> 2^-8000
ExtendedResult SquareRoot(Extended x);

}  // namespace vertexcalc
