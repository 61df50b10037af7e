// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "calc/numbers/exact_decimal.h"

namespace vertexcalc {

// The keratometric index most keratometers are calibrated for.
inline constexpr double kStandardKeratometricIndex = 1.3375;

// The power in dioptres of a cornea of radius `radiusMillimetres`, read with
// keratometric index `index`: D = (1000 n - 1000) / r. 1000 n is exact in
// the extended format and is then stored as a double: the index is the
// double nearest to the decimal typed, and for an index from 1.024 to 2 with
// at most three decimals, or a fourth decimal of 5, this gives back exactly
// 1000 times that decimal (1337.5 for 1.3375, where n - 1 would keep the
// binary error). Then minus 1000 and divided by r, each rounded in the
// extended format, the quotient stored as a double.
//   (7.80) -> 43.269230769230774 (43.27 to two decimals), (7.5) -> 45, (7.2) -> 46.875,
//   (7.80, 1.332) -> 42.56410256410256
// Throws EZeroDivide for a radius of zero, EOverflow when a step overflows.
double CornealPower(double radiusMillimetres, double index = kStandardKeratometricIndex);

// The radius in millimetres of a cornea of `dioptres` read with keratometric
// index `index`: r = (1000 n - 1000) / D, rounded as CornealPower, of which
// it is the inverse.
//   (43.25) -> 7.803468208092486, (45) -> 7.5
// Throws EZeroDivide for zero dioptres, EOverflow when a step overflows.
double CornealRadius(double dioptres, double index = kStandardKeratometricIndex);

// One keratometer reading: the radius of a principal meridian and the
// meridian it lies on, in degrees (0 .. 180; the caller checks the range),
// and the power as read when the keratometer was read in dioptres (the
// radius is then calculated from it), so that it can be shown as typed.
struct KeratometerReading {
    // Written {radius, meridian} for a reading in millimetres.
    constexpr KeratometerReading(double radius = 0, int meridianDegrees = 180,
                                 std::optional<Decimal> typedDioptres = std::nullopt)
        : radiusMillimetres(radius), meridian(meridianDegrees), dioptres(typedDioptres) {}

    double radiusMillimetres = 0;
    int meridian = 180;
    std::optional<Decimal> dioptres;
};

// Corneal astigmatism as the minus cylinder that corrects it.
struct CornealAstigmatism {
    double cylinder = 0;  // never positive
    int axis = 180;       // 1 .. 180

    friend bool operator==(const CornealAstigmatism&, const CornealAstigmatism&) = default;
};

// The corneal astigmatism of two readings: the cylinder is the flatter
// meridian's power minus the steeper one's (each from CornealPower,
// subtracted in the extended format and stored), and the axis is the flatter
// meridian (the lower power), 0 written as 180. Equal powers give a zero
// cylinder at the first reading's meridian.
//   ({7.80, 180}, {7.50, 90}) -> {-1.7307692307692264, 180}  (with the rule, -1.73 x 180)
//   ({7.50, 90}, {7.80, 0}) -> {-1.7307692307692264, 180}
// Throws as CornealPower does.
CornealAstigmatism CornealAstigmatismOf(const KeratometerReading& first, const KeratometerReading& second,
                                        double index = kStandardKeratometricIndex);

}  // namespace vertexcalc
