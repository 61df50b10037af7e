// SPDX-License-Identifier: MIT
#include "calc/optics/toric.h"

#include "calc/arith/extended.h"
#include "calc/numbers/checked_result.h"

namespace vertexcalc {

ExactLens ExactLensOf(const Prescription& minusForm) {
    return {minusForm, FineAxis::Whole(minusForm.axis), DoubleAngleOf(minusForm.axis), true};
}

int PerpendicularAxis(int axis) {
    return axis > 90 ? axis - 90 : axis + 90;
}

Prescription Transposed(const Prescription& prescription) {
    return {CrossMeridian(prescription), -prescription.cylinder, PerpendicularAxis(prescription.axis)};
}

CylinderForm FormOf(const Prescription& prescription) {
    return prescription.cylinder > 0 ? CylinderForm::Plus : CylinderForm::Minus;
}

double CrossMeridian(const Prescription& prescription) {
    return StoredResult(Add(FromDouble(prescription.sphere), FromDouble(prescription.cylinder)));
}

Prescription FromMeridians(double along, double across, int axis, CylinderForm form) {
    const bool alongFirst = form == CylinderForm::Minus ? along >= across : along <= across;
    const double sphere = alongFirst ? along : across;
    const double other = alongFirst ? across : along;
    return {sphere, StoredResult(Subtract(FromDouble(other), FromDouble(sphere))),
            alongFirst ? axis : PerpendicularAxis(axis)};
}

Prescription ConvertPrescription(const Prescription& prescription, double vdMillimetres,
                                 VertexDirection direction, CylinderForm form) {
    // Near the pole of the formula the meridians can swap order, so the form
    // is chosen on the converted powers, not taken over from the input.
    return FromMeridians(ConvertPower(prescription.sphere, vdMillimetres, direction),
                         ConvertPower(CrossMeridian(prescription), vdMillimetres, direction),
                         prescription.axis, form);
}

}  // namespace vertexcalc
