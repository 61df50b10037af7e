// SPDX-License-Identifier: MIT
#include "calc/optics/lens_rotation.h"

#include "calc/optics/axis_direction.h"

namespace vertexcalc {

int SittingAxis(int axis, LensRotation rotation) {
    const int turn = rotation.degrees % 180;
    return NormalisedAxis(axis + (rotation.side == RotationSide::Left ? -turn : turn));
}

int CompensatedAxis(int axis, LensRotation rotation) {
    const int turn = rotation.degrees % 180;
    return NormalisedAxis(axis + (rotation.side == RotationSide::Left ? turn : -turn));
}

}  // namespace vertexcalc
