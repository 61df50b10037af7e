// SPDX-License-Identifier: MIT
#include "calc/optics/gp_lens.h"

#include "calc/numbers/checked_result.h"

namespace vertexcalc {

double TearLensPower(double baseCurveMillimetres, double flatRadiusMillimetres, double index) {
    return StoredResult(Subtract(FromDouble(CornealPower(baseCurveMillimetres, index)),
                                 FromDouble(CornealPower(flatRadiusMillimetres, index))));
}

GpLensPower SphericalGpPower(const Prescription& atCornea, const KeratometerReading& flat,
                             const KeratometerReading& steep, double baseCurveMillimetres, double index) {
    GpLensPower gp;
    gp.flatK = CornealPower(flat.radiusMillimetres, index);
    gp.steepK = CornealPower(steep.radiusMillimetres, index);
    // TearLensPower, with flat K computed once.
    gp.tearLens =
        StoredResult(Subtract(FromDouble(CornealPower(baseCurveMillimetres, index)), FromDouble(gp.flatK)));

    // S + C sin²(θflat - axis), sin² = (1 - cos 2(θflat - axis)) / 2.
    const int flatMeridian = NormalisedAxis(flat.meridian);
    const Extended cosine = DoubleAngleOf(flatMeridian - atCornea.axis).cos;
    const Extended sineSquared = HalfOf(Checked(Subtract(FromUint64(1), cosine)));
    gp.flatMeridianRefraction = StoredResult(
        Add(FromDouble(atCornea.sphere), Checked(Multiply(FromDouble(atCornea.cylinder), sineSquared))));
    gp.power = StoredResult(Subtract(FromDouble(gp.flatMeridianRefraction), FromDouble(gp.tearLens)));

    // The tear lens has the base curve's power in the flat meridian and the
    // corneal cylinder across it.
    const double cornealCylinder = StoredResult(Subtract(FromDouble(gp.flatK), FromDouble(gp.steepK)));
    gp.tearLensVector = VectorOf(ExactLensOf({gp.tearLens, cornealCylinder, flatMeridian}));
    return gp;
}

}  // namespace vertexcalc
