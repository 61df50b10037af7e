// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "calc/optics/lens_rotation.h"
#include "calc/optics/over_refraction.h"
#include "calc/optics/schedule.h"
#include "calc/optics/toric.h"
#include "calc/optics/vertex_conversion.h"
#include "calc/requests/field_values.h"
#include "calc/requests/lens_report.h"
#include "calc/requests/plausibility.h"
#include "calc/requests/prescription_notation.h"

namespace vertexcalc {

// The clinic calculations as a front end asks for them: texts typed in
// named fields, read with the decimal separator, in a fixed order, so that
// the first bad one is the one reported. clpower names its fields after
// its options ("--cyl"), the web page after its labels ("Cylinder").

// A report, the cylinder form it is to be written in, and what was unusual
// about its inputs or result (PlausibilityChecks).
struct ClinicResult {
    LensReport report;
    CylinderForm form = CylinderForm::Minus;
    std::vector<Warning> warnings;
};

// One conversion of a spectacle or contact lens, with an optional cylinder
// and axis (both or neither), at vertex distance `distance`.
struct ClinicRequest {
    FieldText sphere;
    FieldText distance;
    std::optional<FieldText> cylinder;
    std::optional<FieldText> axis;
    // The spectacle lens at this distance that corrects like the input at
    // `distance`; `direction` is then not used.
    std::optional<FieldText> newDistance;
    VertexDirection direction = VertexDirection::ToContactLens;
    // The form to write a toric lens in; that of the input when not given.
    std::optional<CylinderForm> form;
    const Schedule* schedule = nullptr;  // no rounding without one
    bool keepSphericalEquivalent = false;
    // How a trial lens of this prescription turned on the eye (ReadRotation):
    // the lens is ordered with its axis compensated by LARS. Needs a cylinder.
    std::optional<FieldText> rotation;
    // Whether even a plain conversion is checked, as a clinic form's is.
    bool alwaysChecked = false;
    // How messages name the operands when their fields have no name.
    std::string_view sphereName = "SPECTACLE";
    std::string_view distanceName = "VD";

    // Whether this is more than the plain conversion of a power: a cylinder,
    // a rounding, a new distance or the reverse direction, or alwaysChecked.
    // Such a request is checked for plausibility; the plain conversion, the
    // calculator's own, is not.
    bool IsClinical() const;
};

// The converted lens (ToricReport, or SphereReport without a cylinder),
// rounded once with the schedule; with a rotation, the converted lens turned
// by LARS, left adding to its axis and right subtracting. The residual is
// the over-refraction to expect in a trial frame at the refraction's
// distance: a contact lens's carried there from the cornea, a spectacle
// lens's (--to-spectacle, newDistance) where the lens is. Reads newDistance,
// cylinder, axis, rotation, sphere, then distance. A clinical request
// refuses a negative distance and warns about unusual distances and about
// powers beyond ±40 D, typed or calculated (PlausibilityChecks).
//   {"-3", "14"} -> exact -2.87907869481766
//   {"-5", "12", "-2", "180"} -> exact -4.71698113207547 -1.74058344357028 x 180
//   {"-3", "12", "-1.25", "180", rotation "10L"} -> axis 10 (the lens settled 10° left)
//   {"-3", "14", schedule quarter} -> rounded -3.00, residual about +0.1207 DS at 14 mm
// Throws EFieldError for a bad named field or a negative distance,
// EConvertError for a bad unnamed one, and CalcError as the calculation
// does (EOverflow, EZeroDivide).
ClinicResult ClinicConversion(const ClinicRequest& request, char32_t separator);

// The report of a toric conversion given in both forms (ConvertPrescription's
// `minus` and `plus`), written in `form` (ToricReport), its residual
// measured at `plane`; with a rotation, the lens turned by LARS, left adding
// to its axis and right subtracting, and the rotation noted. The residual
// is then taken in the eye's frame: `minus` minus the ordered lens where it
// sits once it turns as the trial lens did (SittingAxis), so that a rounded
// axis shows where the eye finds it. ClinicConversion's toric lens, and the fit's.
//   ({-3, -1.25, 180}, {-4.25, 1.25, 90}, Minus, quarter, 10L) -> rounded -3.00 -1.25 x 010
//   ({-1, -2, 180}, {-3, 2, 90}, Minus, axes 90 and 180 only, 15R) -> ordered x 180, sitting
//     at 015: residual about +0.52 -1.04 x 143 (Jackson's +0.50 -1.00 x 143)
// Throws as ToricReport does.
LensReport CompensatedToricReport(const Prescription& minus, const Prescription& plus, CylinderForm form,
                                  const Schedule* schedule, bool keepSphericalEquivalent,
                                  std::optional<LensRotation> rotation, const ResidualPlane& plane);

// Warns about a lens whose sphere or other principal meridian is beyond
// ±40 D (PlausibilityChecks::Power), named `name`.
void CheckPowers(PlausibilityChecks& checks, std::string_view field, std::string_view name,
                 const Prescription& lens);

// The three fields of a sphero-cylinder.
struct LensFields {
    FieldText sphere;
    FieldText cylinder;
    FieldText axis;
};

// The lens to order when the trial lens `lens`, worn with `rotation`, is
// over-refracted with `over` at `distance` (OverRefractedLens).
struct OverRefractionRequest {
    LensFields lens;
    LensFields over;
    std::optional<FieldText> rotation;  // none without one
    std::optional<FieldText> distance;  // 0 without one
    CylinderForm form = CylinderForm::Minus;
    const Schedule* schedule = nullptr;
    bool keepSphericalEquivalent = false;
};

// Reads the lens, the over-refraction, the rotation and the distance in
// that order. Refuses a negative distance and warns about unusual distances
// and powers as ClinicConversion does. The residual of a rounded order is
// measured as the over-refraction was, at `distance`, and where the order
// sits once it turns as the trial lens did: ordering the trial lens again
// expects the over-refraction that was found.
//   lens -3 -1 180, over -0.5 -0.5 90 -> exact -3 -0.5 x 180
//   lens -1 -2 180, over 0.5 -1 143, 15R -> about -1 -2 x 165
// Throws EFieldError for a bad field, CalcError as the calculation does.
ClinicResult OverRefractionConversion(const OverRefractionRequest& request, char32_t separator);

}  // namespace vertexcalc
