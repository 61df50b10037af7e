// SPDX-License-Identifier: MIT
#pragma once

// A trial lens's rotation on the eye and the axis that makes up for it
// (LARS: left add, right subtract), left and right as the examiner sees
// them, facing the patient, with axes counted counter-clockwise as the
// examiner sees the eye.

namespace vertexcalc {

// Which way a trial lens has turned on the eye, as the examiner sees it.
enum class RotationSide { Left, Right };

// The observed rotation of a trial lens, in whole degrees (15L, 15R).
struct LensRotation {
    int degrees = 0;
    RotationSide side = RotationSide::Left;
};

// Where a lens labelled `axis` sits once it has turned `rotation`: a turn
// to the left (its marks move clockwise as the examiner sees them) takes
// the degrees off the axis, one to the right adds them.
//   (180, 10L) -> 170, (180, 15R) -> 15
int SittingAxis(int axis, LensRotation rotation);

// The axis to order so that a lens that turns `rotation` sits at `axis`:
// LARS, left add, right subtract.
//   (180, 10L) -> 10, (180, 15R) -> 165
int CompensatedAxis(int axis, LensRotation rotation);

}  // namespace vertexcalc
