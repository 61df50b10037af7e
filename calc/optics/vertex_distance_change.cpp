// SPDX-License-Identifier: MIT
#include "calc/optics/vertex_distance_change.h"

namespace vertexcalc {

Prescription ChangeVertexDistance(const Prescription& prescription, double fromMillimetres,
                                  double toMillimetres) {
    const auto carry = [&](double meridian) {
        const double atCornea = ConvertPower(meridian, fromMillimetres, VertexDirection::ToContactLens);
        return ConvertPower(atCornea, toMillimetres, VertexDirection::ToSpectacle);
    };
    // Written as ConvertPrescription writes its result: the form's first
    // meridian as the sphere, chosen on the carried powers.
    return FromMeridians(carry(prescription.sphere), carry(CrossMeridian(prescription)), prescription.axis,
                         FormOf(prescription));
}

}  // namespace vertexcalc
