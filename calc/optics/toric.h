// SPDX-License-Identifier: MIT
#pragma once

#include "calc/optics/axis_direction.h"
#include "calc/optics/vertex_conversion.h"

namespace vertexcalc {

// A sphero-cylindrical power: `sphere` in the principal meridian at `axis`
// degrees, sphere + cylinder in the one across it.
struct Prescription {
    double sphere = 0;
    double cylinder = 0;
    int axis = 180;  // 1 .. 180

    friend bool operator==(const Prescription&, const Prescription&) = default;
};

// A computed lens in minus form whose axis may lie between whole degrees,
// such as the sum of two crossed cylinders. Its axis is rounded once, from
// `axis`, to whatever step it is ordered in.
struct ExactLens {
    Prescription minusForm;  // its axis the whole degree nearest to the exact one
    FineAxis axis;
    DoubleAngle direction;  // cos 2θ and sin 2θ of the exact axis θ
    bool wholeAxis = true;  // θ is minusForm.axis exactly
};

// The lens `minusForm`, whose axis is exact.
ExactLens ExactLensOf(const Prescription& minusForm);

// How a prescription writes its cylinder: in minus form the sphere is the
// more positive meridian, in plus form the more negative one.
enum class CylinderForm { Minus, Plus };

// The axis across `axis` (1 .. 180): 180 -> 90, 90 -> 180, 30 -> 120, 120 -> 30.
int PerpendicularAxis(int axis);

// The same prescription in the other cylinder form: sphere + cylinder (added
// in the extended format, stored as a double), minus the cylinder, the axis across.
//   {-2, -0.75, 180} -> {-2.75, 0.75, 90}
// Throws EOverflow when the sum is beyond the double range.
Prescription Transposed(const Prescription& prescription);

// The form a prescription is written in; a zero cylinder counts as minus form.
CylinderForm FormOf(const Prescription& prescription);

// The power in the principal meridian across the axis: sphere + cylinder,
// added in the extended format and stored as a double.
//   {-5, -2, 180} -> -7
// Throws EOverflow when the sum overflows.
double CrossMeridian(const Prescription& prescription);

// The prescription in `form` whose principal meridians have the powers
// `along` (at `axis`) and `across`: its sphere is the meridian that form puts
// first, its cylinder the other meridian minus that one (subtracted in the
// extended format, stored), its axis that of the sphere's meridian.
//   (-4, -6, 180, Minus) -> {-4, -2, 180}, (-4, -6, 180, Plus) -> {-6, 2, 90}
// Throws EOverflow when the difference overflows.
Prescription FromMeridians(double along, double across, int axis, CylinderForm form);

// Carries each principal meridian across the vertex distance on its own, as
// ConvertPower does: the sphere, and sphere + cylinder (added in the extended
// format and stored as a double). The result is written in `form`: its
// sphere is the converted meridian that form puts first, its cylinder the
// other converted meridian minus that one (subtracted in the extended format,
// stored), and its axis the axis of the sphere's meridian. Writing the other
// form is the transposition S' = S + C, C' = -C, axis +- 90, taken from the
// converted meridians themselves, so it adds no rounding.
//   ({-5, -2, 180}, 12, ToContactLens, Minus) -> {-4.716981132075472, -1.7405834435702845, 180}
//   ({-5, -2, 180}, 12, ToContactLens, Plus)  -> {-6.4575645756457565, 1.7405834435702845, 90}
// Throws EOverflow when a sum, difference or converted power overflows and
// EZeroDivide as ConvertPower does.
Prescription ConvertPrescription(const Prescription& prescription, double vdMillimetres,
                                 VertexDirection direction, CylinderForm form);

}  // namespace vertexcalc
