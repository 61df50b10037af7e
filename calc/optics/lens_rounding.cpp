// SPDX-License-Identifier: MIT
#include "calc/optics/lens_rounding.h"

#include <cassert>

#include "calc/arith/exact_sum.h"

namespace vertexcalc {

Lens Transposed(const Lens& lens) {
    if (lens.IsSpherical()) {
        return lens;
    }
    return {lens.sphere + lens.cylinder, -lens.cylinder, PerpendicularAxis(lens.axis)};
}

Lens InForm(const Lens& lens, CylinderForm form) {
    return form == CylinderForm::Minus ? lens : Transposed(lens);
}

NearestLens RoundSphere(double power, const Schedule& schedule) {
    return FindNearestLens(schedule.spheres, PositionOf(power));
}

RoundedLens RoundLens(const ExactLens& exact, const Schedule& schedule, bool keepSphericalEquivalent) {
    const Prescription& minusForm = exact.minusForm;
    assert(!(minusForm.cylinder > 0));
    const NearestLens cylinder = FindNearestLens(schedule.cylinders, PositionOf(minusForm.cylinder));

    NearestLens sphere;
    if (cylinder.power.millionths == 0 || keepSphericalEquivalent) {
        // S + C/2 - C'/2: C'/2 counts C' millionths in half-millionths.
        ExactSum target;
        target.Add(minusForm.sphere);
        target.Add(minusForm.cylinder, -1);
        GridPosition position = target.Position();
        position.floor -= cylinder.power.millionths;
        sphere = FindNearestLens(schedule.spheres, position);
    } else {
        sphere = RoundSphere(minusForm.sphere, schedule);
    }
    const int axis = cylinder.power.millionths == 0 ? 0 : RoundAxis(exact.axis, schedule.axisStep);
    return {{sphere.power, cylinder.power, axis}, sphere.outside, cylinder.outside};
}

}  // namespace vertexcalc
