// SPDX-License-Identifier: MIT
#include "calc/optics/over_refraction.h"

#include "calc/arith/extended.h"
#include "calc/numbers/checked_result.h"
#include "calc/optics/axis_direction.h"
#include "calc/optics/power_vector.h"

namespace vertexcalc {

namespace {

// The axis of the sum of two equal cylinders at `first` and `second`: the
// middle of their double angles, exactly, on the side of the shorter arc.
FineAxis MiddleOf(int first, int second) {
    const int a = FineAxis::Whole(first).halfDegrees;
    const int b = FineAxis::Whole(second).halfDegrees;
    const int middle = (a + b) / 2;  // a and b are even
    return {(b - a > 180 || a - b > 180 ? middle + 180 : middle) % 360};
}

// (x, y) / m turned by the double angle `by`: (cos, sin) of the sum's axis.
DoubleAngle DirectionOf(Extended x, Extended y, Extended m, DoubleAngle by) {
    const Extended cos = Checked(Subtract(Checked(Multiply(x, by.cos)), Checked(Multiply(y, by.sin))));
    const Extended sin = Checked(Add(Checked(Multiply(x, by.sin)), Checked(Multiply(y, by.cos))));
    return {Checked(Divide(cos, m)), Checked(Divide(sin, m))};
}

}  // namespace

ExactLens OverRefractedLens(const Prescription& lens, const Prescription& overRefraction,
                            LensRotation rotation, double vertexDistanceMillimetres) {
    const int wornAxis = SittingAxis(lens.axis, rotation);
    const Prescription over = ConvertPrescription(overRefraction, vertexDistanceMillimetres,
                                                  VertexDirection::ToContactLens, CylinderForm::Minus);

    const Extended halfLens = HalfOf(FromDouble(lens.cylinder));
    const Extended halfOver = HalfOf(FromDouble(over.cylinder));
    const DoubleAngle relative = DoubleAngleOf(over.axis - wornAxis);
    const Extended x = Checked(Add(halfLens.Negated(), Checked(Multiply(halfOver.Negated(), relative.cos))));
    const Extended y = Checked(Multiply(halfOver.Negated(), relative.sin));
    const Extended magnitude = CrossCylinderMagnitude(x, y);

    const Extended overMean = Checked(Add(FromDouble(over.sphere), halfOver));
    const Extended rest = Checked(Add(Checked(Add(halfLens, overMean)), magnitude));
    const double sphere = StoredResult(Add(FromDouble(lens.sphere), rest));
    if (magnitude.IsZero()) {
        return ExactLensOf({sphere, 0, lens.axis});
    }
    // The rotation taken off the worn axis is given back to the sum, which
    // leaves the labelled axis plus the direction found in the worn frame.
    const FineAxis axis = halfLens == halfOver ? MiddleOf(lens.axis, lens.axis + over.axis - wornAxis)
                                               : FineAxisOfDirection(x, y, lens.axis);
    return {{sphere, MinusCylinderOf(magnitude), RoundAxis(axis, 1)},
            axis,
            DirectionOf(x, y, magnitude, DoubleAngleOf(lens.axis)),
            false};
}

Prescription MeasuredOverRefraction(const Prescription& atCornea, double vertexDistanceMillimetres,
                                    CylinderForm form) {
    return ConvertPrescription(atCornea, vertexDistanceMillimetres, VertexDirection::ToSpectacle, form);
}

}  // namespace vertexcalc
