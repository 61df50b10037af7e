// SPDX-License-Identifier: MIT
#pragma once

// Rotations written as the examiner reads them: Left(10) is 10L.

#include "calc/optics/lens_rotation.h"

namespace vertexcalc {

constexpr LensRotation Left(int degrees) {
    return {degrees, RotationSide::Left};
}

constexpr LensRotation Right(int degrees) {
    return {degrees, RotationSide::Right};
}

}  // namespace vertexcalc
