// SPDX-License-Identifier: MIT
#include "calc/optics/power_vector.h"

#include "calc/arith/square_root.h"
#include "calc/numbers/checked_result.h"

namespace vertexcalc {

namespace {

PowerVector VectorFrom(Extended sphere, Extended cylinder, DoubleAngle direction) {
    const Extended minusHalf = HalfOf(cylinder).Negated();
    return {Checked(Add(sphere, HalfOf(cylinder))), Checked(Multiply(minusHalf, direction.cos)),
            Checked(Multiply(minusHalf, direction.sin))};
}

// cos 2(θ - α) for the exact axis θ of `exact` and a whole axis α.
Extended CosineOfDifference(const ExactLens& exact, int axis) {
    if (exact.wholeAxis) {
        return DoubleAngleOf(exact.minusForm.axis - axis).cos;
    }
    const DoubleAngle other = DoubleAngleOf(axis);
    return Checked(Add(Checked(Multiply(exact.direction.cos, other.cos)),
                       Checked(Multiply(exact.direction.sin, other.sin))));
}

}  // namespace

Extended HalfOf(Extended value) {
    return Checked(Divide(value, FromUint64(2)));
}

Extended CrossCylinderMagnitude(Extended j0, Extended j45) {
    return Checked(SquareRoot(Checked(Add(Checked(Multiply(j0, j0)), Checked(Multiply(j45, j45))))));
}

Extended BlurOf(const PowerVector& vector) {
    const Extended sum = Checked(Add(
        Checked(Multiply(vector.m, vector.m)),
        Checked(Add(Checked(Multiply(vector.j0, vector.j0)), Checked(Multiply(vector.j45, vector.j45))))));
    return Checked(SquareRoot(sum));
}

Extended BlurOf(const Prescription& lens) {
    const Extended half = HalfOf(FromDouble(lens.cylinder));
    return BlurOf({Checked(Add(FromDouble(lens.sphere), half)), half, FromUint64(0)});
}

double MinusCylinderOf(Extended magnitude) {
    return StoredResult(Multiply(magnitude, FromUint64(2).Negated()));
}

PowerVector VectorOf(const ExactLens& lens) {
    return VectorFrom(FromDouble(lens.minusForm.sphere), FromDouble(lens.minusForm.cylinder), lens.direction);
}

PowerVector VectorOf(const Lens& lens) {
    return VectorFrom(ToExtended(lens.sphere), ToExtended(lens.cylinder),
                      lens.IsSpherical() ? DoubleAngleOf(180) : DoubleAngleOf(lens.axis));
}

PowerVector Difference(const PowerVector& a, const PowerVector& b) {
    return {Checked(Subtract(a.m, b.m)), Checked(Subtract(a.j0, b.j0)), Checked(Subtract(a.j45, b.j45))};
}

Prescription SphereCylinderOf(const PowerVector& vector) {
    const Extended magnitude = CrossCylinderMagnitude(vector.j0, vector.j45);
    if (magnitude.IsZero()) {
        return {Stored(vector.m), 0, 180};
    }
    return {StoredResult(Add(vector.m, magnitude)), MinusCylinderOf(magnitude),
            AxisOfDirection(vector.j0, vector.j45)};
}

Prescription ResidualOf(const ExactLens& eye, const Lens& lens) {
    return SphereCylinderOf(Difference(VectorOf(eye), VectorOf(lens)));
}

MeridianPowers OrderedMeridianPowers(const ExactLens& exact, const Lens& ordered) {
    const Extended sphere = ToExtended(ordered.sphere);
    const Extended cylinder = ToExtended(ordered.cylinder);
    const Extended cosine = ordered.IsSpherical() ? FromUint64(1) : CosineOfDifference(exact, ordered.axis);
    const Extended one = FromUint64(1);
    const Extended sineSquared = HalfOf(Checked(Subtract(one, cosine)));  // along θ
    const Extended cosineSquared = HalfOf(Checked(Add(one, cosine)));     // across it
    return {Checked(Add(sphere, Checked(Multiply(cylinder, sineSquared)))),
            Checked(Add(sphere, Checked(Multiply(cylinder, cosineSquared))))};
}

}  // namespace vertexcalc
