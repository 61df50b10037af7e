// SPDX-License-Identifier: MIT
#include "calc/over_refraction.h"

#include "calc/axis_direction.h"
#include "calc/extended.h"
#include "calc/square_root.h"
#include "calc/stored_value.h"

namespace vertexcalc {

namespace {

Extended Half(double value) {
    return Checked(Divide(FromDouble(value), FromUint64(2)));  // exact
}

}  // namespace

Prescription OverRefractedLens(const Prescription& lens, const Prescription& overRefraction,
                               LensRotation rotation, double vertexDistanceMillimetres) {
    const int turn = rotation.degrees % 180;
    const int wornAxis = NormalisedAxis(lens.axis + (rotation.side == RotationSide::Left ? turn : -turn));
    const Prescription over = ConvertPrescription(overRefraction, vertexDistanceMillimetres,
                                                  VertexDirection::ToContactLens, CylinderForm::Minus);

    const Extended halfLens = Half(lens.cylinder);
    const Extended halfOver = Half(over.cylinder);
    const DoubleAngle relative = DoubleAngleOf(over.axis - wornAxis);
    const Extended x = Checked(Add(halfLens.Negated(), Checked(Multiply(halfOver.Negated(), relative.cos))));
    const Extended y = Checked(Multiply(halfOver.Negated(), relative.sin));
    const Extended magnitude =
        Checked(SquareRoot(Checked(Add(Checked(Multiply(x, x)), Checked(Multiply(y, y))))));

    const Extended overMean = Checked(Add(FromDouble(over.sphere), halfOver));
    const Extended rest = Checked(Add(Checked(Add(halfLens, overMean)), magnitude));
    const double sphere = Stored(Checked(Add(FromDouble(lens.sphere), rest)));
    if (magnitude.IsZero()) {
        return {sphere, 0, lens.axis};
    }
    // The rotation added to the worn axis comes off the result again, which
    // leaves the labelled axis plus the direction found in its frame.
    return {sphere, Stored(Checked(Multiply(magnitude, FromUint64(2).Negated()))),
            NormalisedAxis(lens.axis + AxisOfDirection(x, y))};
}

}  // namespace vertexcalc
