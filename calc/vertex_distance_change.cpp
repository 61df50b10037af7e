// SPDX-License-Identifier: MIT
#include "calc/vertex_distance_change.h"

namespace vertexcalc {

Prescription ChangeVertexDistance(const Prescription& prescription, double fromMillimetres,
                                  double toMillimetres) {
    const CylinderForm form = FormOf(prescription);
    const Prescription atCornea =
        ConvertPrescription(prescription, fromMillimetres, VertexDirection::ToContactLens, form);
    return ConvertPrescription(atCornea, toMillimetres, VertexDirection::ToSpectacle, form);
}

}  // namespace vertexcalc
