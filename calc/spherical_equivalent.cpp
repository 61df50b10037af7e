// SPDX-License-Identifier: MIT
#include "calc/spherical_equivalent.h"

#include "calc/extended.h"
#include "calc/stored_value.h"

namespace vertexcalc {

double SphericalEquivalent(const Prescription& prescription) {
    // Halving is exact: the extended format reaches far below the doubles.
    const Extended halfCylinder = Checked(Divide(FromDouble(prescription.cylinder), FromUint64(2)));
    return Stored(Checked(Add(FromDouble(prescription.sphere), halfCylinder)));
}

}  // namespace vertexcalc
