// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/optics/clinical_notation.h"
#include "calc/optics/lens_rounding.h"
#include "calc/optics/over_refraction.h"
#include "calc/optics/schedule.h"
#include "calc/optics/toric.h"
#include "calc/requests/plausibility.h"

namespace vertexcalc {

// One principal meridian of the exact lens: its angle (none for a sphere),
// its exact power and, when the lens is rounded, the power of the ordered
// lens in this same meridian (OrderedMeridianPowers, stored as a double) and
// the error ordered - exact (subtracted in the extended format, stored).
// An ordered lens on another axis than the exact one has other powers here
// than its own sphere and cylinder say.
struct MeridianReport {
    std::optional<int> angle;
    double exact = 0;
    std::optional<double> ordered;
    std::optional<double> error;
};

// The lens a conversion was rounded to, written in the form asked for.
struct RoundingReport {
    std::string schedule;
    Lens lens;
    bool sphereOutside = false;
    bool cylinderOutside = false;
};

// A rotation the order allows for: the trial lens turned `turn` (as the
// examiner sees it) and sits at `sitsAt`; the lens to order has the axis
// `orderAt` (whole degrees), so that it sits right once it turns the same way.
struct RotationNote {
    LensRotation turn;
    int sitsAt = 180;
    int orderAt = 180;
};

// Where a residual is measured: in a trial frame `vertexDistance` mm in
// front of the cornea, as an over-refraction is. The residual of contact
// lenses, found at the cornea, is carried there (`fromCornea`,
// MeasuredOverRefraction); that of spectacle lenses at this distance is
// measured where they are.
struct ResidualPlane {
    double vertexDistance = 0;
    bool fromCornea = true;
};

// Everything a conversion says, for the text and the JSON writers alike:
// the exact lens in the form asked for (a sphere has cylinder 0; `toric`
// when it was asked for with a cylinder, even one that came to 0), its
// spherical equivalent, its meridians (the sphere's first; one without an
// angle when there is no cylinder), the rounding and its residual: the
// exact lens minus the ordered one, the over-refraction to expect over the
// ordered lens, in the form asked for, as a trial frame
// `residualVertexDistance` mm from the cornea measures it (MeasuredResidual).
struct LensReport {
    bool toric = false;
    Prescription exact;
    double sphericalEquivalent = 0;
    std::vector<MeridianReport> meridians;
    std::optional<RoundingReport> rounding;
    std::optional<Prescription> residual;
    std::optional<RotationNote> rotation;
    double residualVertexDistance = 0;

    bool HasCylinder() const { return exact.cylinder != 0; }
};

// `atLenses`, a residual in minus form where the lenses are, as a trial
// frame at `plane` measures it, written in `form`: carried from the cornea
// with MeasuredOverRefraction, or as it is (transposed into `form`).
//   ({0.12092130518233..., 0, 180}, {14, true}, Minus) -> about {+0.1207, 0, 180}
// Throws as MeasuredOverRefraction does.
Prescription MeasuredResidual(const Prescription& atLenses, const ResidualPlane& plane, CylinderForm form);

// The report of a spherical conversion to `exact`, rounded with RoundSphere
// when there is a schedule, the residual a sphere (exact - rounded,
// measured at `plane`).
//   (-2.879078694817664, quarter) -> exact -2.87..., rounded -3 (error -0.12092130518233...),
//   in the schedule, residual +0.12092130518233... DS (at 0 mm)
// Throws as MeasuredResidual does.
LensReport SphereReport(double exact, const Schedule* schedule, const ResidualPlane& plane = {});

// The report of a toric lens given in both forms as computed (`exact` in
// minus form and `plusForm`, whose spheres are its two meridians), written
// in `form`, with the spherical equivalent of the minus form and, when there
// is a schedule, rounded once with RoundLens and transposed into `form`; the
// residual is the difference of their power vectors (ResidualOf), measured
// at `plane` (MeasuredResidual) in `form`. With no cylinder the lens has
// one meridian.
//   ({-3.2741 -2.0577 x 95}, soft-toric) -> rounded -3.25 -2.25 x 100,
//   residual about +0.23 -0.44 x 037 (at 0 mm), meridian 95 ordered about -3.267
// Throws EOverflow when the spherical equivalent, a rounding error or a
// step of the residual is beyond the double range, and as MeasuredResidual does.
LensReport ToricReport(const ExactLens& exact, const Prescription& plusForm, CylinderForm form,
                       const Schedule* schedule, bool keepSphericalEquivalent,
                       const ResidualPlane& plane = {});

// One JSON object on one line, without a newline, the same for every front
// end and every locale:
//   {"exact":{"sphere":-8.06451612903226,"cylinder":-1.49253731343284,"axis":180},
//    "rounded":{"sphere":-8.00,"cylinder":-1.50,"axis":180,"text":"-8.00 -1.50 x 180"},
//    "meridians":[{"angle":180,"exact":-8.06451612903226,"rounded":-8,"error":0.0645161290322581},
//                 {"angle":90,"exact":-9.55705...,"rounded":-9.5,"error":0.0570...}],
//    "se":-8.81078478574868,"in_schedule":true,"outside":[],"schedule":"quarter",
//    "residual":{"sphere":-0.0645...,"cylinder":-0.0074...,"axis":180,"text":"-0.06 -0.01 x 180",
//                "vertex_distance":12},
//    "rotation":null,"warnings":[]}
// Numbers are FloatToText's 15-digit texts with "." (always valid JSON
// numbers), the rounded lens's powers exact decimals with at least two
// decimals; a meridian's "rounded" is the ordered lens's power in it. A
// lens without a cylinder has "cylinder":0 and "axis":null, and one
// meridian with "angle":null. Without a rounding "rounded", "in_schedule",
// "schedule" and "residual" are null, "outside" is empty and the meridians
// have no "rounded" and "error" (null). "outside" names "sphere" and
// "cylinder" when they lay beyond the schedule. "residual" is the
// over-refraction to expect (JsonResidual), as measured in a trial frame
// "vertex_distance" mm from the cornea. The texts are in clinical
// notation with "." (the residual's ResidualText), ASCII or, with
// `notation.unicode`, with U+2212 and U+00D7. "warnings" holds
// `warnings`, each {"field":..., "message":...}; "rotation" is null or
// {"degrees":10,"side":"L","sits_at":170,"order_at":10}.
std::string LensReportJson(const LensReport& report, const Notation& notation,
                           const std::vector<Warning>& warnings = {});

// The residual as the over-refraction a fitter would write: each power
// HundredthsPower (beyond ±10^6 its 15 digits, as the JSON has it), "DS"
// when the cylinder comes to 0.00.
//   {0.2296, -0.4405, 37} -> "+0.23 -0.44 x 037", {20833332998.0088, 0, 180} -> "+20833332998.0088 DS"
std::string ResidualText(const Prescription& residual, const Notation& notation);

// A residual as JSON, measured `vertexDistance` mm from the cornea, with
// its ResidualText in `notation` (whose separator is "."):
//   {"sphere":0.0905...,"cylinder":-0.0843...,"axis":90,"text":"+0.09 -0.08 x 090","vertex_distance":12}
std::string JsonResidual(const Prescription& residual, double vertexDistance, const Notation& notation);

// A failure as one JSON object on one line, for a batch line that failed:
//   ("EZeroDivide", "Floating point division by zero.")
//     -> {"error":{"kind":"EZeroDivide","message":"Floating point division by zero."}}
// Bytes that are not UTF-8 become U+FFFD; control characters are escaped.
std::string ErrorJson(const std::string& kind, const std::string& message);

}  // namespace vertexcalc
