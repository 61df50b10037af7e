// SPDX-License-Identifier: MIT
#include "calc/vertex_distance_change.h"

#include "calc/extended.h"
#include "calc/stored_value.h"

namespace vertexcalc {

Prescription ChangeVertexDistance(const Prescription& prescription, double fromMillimetres,
                                  double toMillimetres) {
    const auto carry = [&](double meridian) {
        const double atCornea = ConvertPower(meridian, fromMillimetres, VertexDirection::ToContactLens);
        return ConvertPower(atCornea, toMillimetres, VertexDirection::ToSpectacle);
    };
    const double along = carry(prescription.sphere);
    const double across =
        carry(Stored(Checked(Add(FromDouble(prescription.sphere), FromDouble(prescription.cylinder)))));

    // Written as ConvertPrescription writes its result: the form's first
    // meridian as the sphere, chosen on the carried powers.
    const bool alongFirst = FormOf(prescription) == CylinderForm::Minus ? along >= across : along <= across;
    const double sphere = alongFirst ? along : across;
    const double other = alongFirst ? across : along;
    const int axis = alongFirst ? prescription.axis
                                : (prescription.axis > 90 ? prescription.axis - 90 : prescription.axis + 90);
    return {sphere, Stored(Checked(Subtract(FromDouble(other), FromDouble(sphere)))), axis};
}

}  // namespace vertexcalc
