// SPDX-License-Identifier: MIT
#include "calc/optics/keratometry.h"

#include "calc/arith/extended.h"
#include "calc/arith/powers_of_ten.h"
#include "calc/numbers/calc_error.h"
#include "calc/numbers/checked_result.h"

namespace vertexcalc {

namespace {

// (1000 * n - 1000) / value: the radius and the power are each other's image.
double KeratometricQuotient(double value, double index) {
    if (value == 0) {
        throw EZeroDivide();  // also when the index is 1, where the quotient would be 0 / 0
    }
    const Extended thousand = kPowersOfTen[3];
    // 1000 * n is exact in the extended format; stored as a double it is the
    // nearest to 1000 times the decimal the user typed, which it equals for
    // 1.3375 and its like, so the standard dividend is exactly 337.5.
    const double thousandFold = StoredResult(Multiply(FromDouble(index), thousand));
    const Extended dividend = Checked(Subtract(FromDouble(thousandFold), thousand));
    return StoredResult(Divide(dividend, FromDouble(value)));
}

}  // namespace

double CornealPower(double radiusMillimetres, double index) {
    return KeratometricQuotient(radiusMillimetres, index);
}

double CornealRadius(double dioptres, double index) {
    return KeratometricQuotient(dioptres, index);
}

CornealAstigmatism CornealAstigmatismOf(const KeratometerReading& first, const KeratometerReading& second,
                                        double index) {
    const double firstPower = CornealPower(first.radiusMillimetres, index);
    const double secondPower = CornealPower(second.radiusMillimetres, index);
    const bool firstFlatter = firstPower <= secondPower;
    const double flatter = firstFlatter ? firstPower : secondPower;
    const double steeper = firstFlatter ? secondPower : firstPower;
    const int meridian = firstFlatter ? first.meridian : second.meridian;
    return {StoredResult(Subtract(FromDouble(flatter), FromDouble(steeper))), meridian == 0 ? 180 : meridian};
}

}  // namespace vertexcalc
