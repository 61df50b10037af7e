// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/clinical_notation.h"
#include "calc/lens_rounding.h"
#include "calc/schedule.h"
#include "calc/toric.h"

namespace vertexcalc {

// One principal meridian: its angle (none for a sphere), its exact power
// and, when the lens is rounded, the rounded power and the rounding error
// rounded - exact (subtracted in the extended format, stored as a double).
struct MeridianReport {
    std::optional<int> angle;
    double exact = 0;
    std::optional<Decimal> rounded;
    std::optional<double> error;
};

// The lens a conversion was rounded to, written in the form asked for.
struct RoundingReport {
    std::string schedule;
    Lens lens;
    bool sphereOutside = false;
    bool cylinderOutside = false;
};

// Everything a conversion says, for the text and the JSON writers alike:
// the exact lens in the form asked for (a sphere has cylinder 0), its
// spherical equivalent, its meridians (the sphere's first) and the rounding.
struct LensReport {
    bool toric = false;
    Prescription exact;
    double sphericalEquivalent = 0;
    std::vector<MeridianReport> meridians;
    std::optional<RoundingReport> rounding;
};

// The report of a spherical conversion to `exact`, rounded with RoundSphere
// when there is a schedule.
//   (-2.879078694817664, quarter) -> exact -2.87..., rounded -3 (error -0.12092130518233...), in the schedule
LensReport SphereReport(double exact, const Schedule* schedule);

// The report of a toric lens given in both forms as computed (`minusForm`
// and `plusForm`, whose spheres are its two meridians), written in `form`,
// with the spherical equivalent of the minus form and, when there is a
// schedule, rounded once with RoundLens and transposed into `form`.
// Throws EOverflow when the spherical equivalent or a rounding error is
// beyond the double range.
LensReport ToricReport(const Prescription& minusForm, const Prescription& plusForm, CylinderForm form,
                       const Schedule* schedule, bool keepSphericalEquivalent);

// One JSON object on one line, without a newline, the same for every front end:
//   {"exact":{"sphere":-8.06451612903226,"cylinder":-1.49253731343284,"axis":180},
//    "rounded":{"sphere":-8.00,"cylinder":-1.50,"axis":180,"text":"-8.00 -1.50 x 180"},
//    "meridians":[{"angle":180,"exact":-8.06451612903226,"rounded":-8.00,"error":0.0645161290322581},
//                 {"angle":90,"exact":-9.55705...,"rounded":-9.50,"error":0.0570...}],
//    "se":-8.81078478574868,"in_schedule":true,"outside":[],"schedule":"quarter"}
// Exact values are FloatToText's 15-digit texts with "." (always valid JSON
// numbers), rounded values exact decimals with at least two decimals. A
// sphere has "cylinder":0 and "axis":null, and one meridian with "angle":null.
// Without a rounding "rounded", "in_schedule" and "schedule" are null,
// "outside" is empty and the meridians have no "rounded" and "error" (null).
// "outside" names "sphere" and "cylinder" when they lay beyond the schedule.
// "text" is the rounded lens in `notation`.
std::string LensReportJson(const LensReport& report, const Notation& notation);

// A failure as one JSON object on one line, for a batch line that failed:
//   ("EZeroDivide", "Floating point division by zero.")
//     -> {"error":{"kind":"EZeroDivide","message":"Floating point division by zero."}}
// Bytes that are not UTF-8 become U+FFFD; control characters are escaped.
std::string ErrorJson(const std::string& kind, const std::string& message);

}  // namespace vertexcalc
