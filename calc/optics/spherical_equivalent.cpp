// SPDX-License-Identifier: MIT
#include "calc/optics/spherical_equivalent.h"

#include "calc/arith/extended.h"
#include "calc/numbers/checked_result.h"

namespace vertexcalc {

double SphericalEquivalent(const Prescription& prescription) {
    // Halving is exact: the extended format reaches far below the doubles.
    const Extended halfCylinder = Checked(Divide(FromDouble(prescription.cylinder), FromUint64(2)));
    return StoredResult(Add(FromDouble(prescription.sphere), halfCylinder));
}

}  // namespace vertexcalc
