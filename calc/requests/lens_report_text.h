// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "calc/optics/clinical_notation.h"
#include "calc/requests/lens_report.h"

namespace vertexcalc {

// The exact lens of a report: a power, or for a lens asked for with a
// cylinder "SPHERE CYL x AXIS" with a three-digit axis, or "SPHERE DS" when
// no cylinder came out, in `notation`.
//   "-4.71698113207547 -1.74058344357028 x 180", "-2.87907869481766 DS"
std::string ExactText(const LensReport& report, const Notation& notation);

// A computed prescription's 15-digit values: "SPHERE DS", or "SPHERE CYL x AXIS".
//   {-4.49385052034059, -0.665624151329207, 180} -> "-4.49385052034059 -0.665624151329207 x 180"
std::string ExactPrescription(const Prescription& prescription, const Notation& notation);

// A rotation allowed for, in words:
//   {10L, 170, 10} -> "10L as seen facing the patient: the trial lens sits at 170, order 010"
std::string RotationText(const RotationNote& note);

// A conversion's report as text, each line ending in "\n": the exact lens
// (a power; for a lens asked for with a cylinder "SPHERE CYL x AXIS"
// written in `form`, or "SPHERE DS" when no cylinder came out), for such a
// lens "Rotation " and RotationText when a rotation was allowed for,
// "SE: " and its spherical equivalent, and with a rounding
// "Rounded to NAME: LENS" in clinical notation, flagged where a power lay
// outside the schedule, then each meridian's error and the residual
// (ResidualText) with the vertex distance it is measured at:
//   "-2.87907869481766\n"
//   "Rounded to 0.25: -3.00 DS\n"
//   "Error: -0.120921305182342\n"
//   "Expected over-refraction at 14 mm: +0.12 DS\n"
// and for a toric lens, one line per meridian, the sphere's first, with
// the ordered lens's power in that meridian to thousandths:
//   "Meridian 180: -8.12274368231047 to -8.00, error 0.122743682310469\n"
// Every number is written in `notation` (its separator, and with unicode
// U+2212 and U+00D7 throughout).
std::string LensReportText(const LensReport& report, CylinderForm form, const Notation& notation);

}  // namespace vertexcalc
