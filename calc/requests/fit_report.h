// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "calc/optics/clinical_notation.h"
#include "calc/requests/eye_fit.h"

namespace vertexcalc {

// The texts of a fit, the same bytes from every front end.

// The table a fitter reads: a line with the distance and cylinder form,
// then one row per eye and lens type in columns, the lens to order first
// (clinical notation), its type, its residual (ResidualText), its blur to
// hundredths, and "best" on the option of each eye with the smallest blur,
// "outside the schedule" on one rounded to a schedule's end; a line per eye
// with the advice and its reason (AdviceText); then for each eye the
// spectacle lens and the exact lens at the cornea, and under it each
// option's details, as LensReportText writes a conversion, a GP lens's
// preceded by its base curve, keratometry and tear lens; then one
// "Warning: " line per warning of ordering each eye's best option
// (FitWarnings). Every number in `notation`. Ends with a newline.
//   Fit at 12 mm, minus cylinders
//   Eye        Lens to order      Type            Residual           Blur (D)
//   Right eye  -4.75 DS           spherical soft  +0.26 -0.67 x 180  0.34
//   Right eye  -4.50 -0.75 x 180  toric soft      +0.09 -0.08 x 090  0.06      best
//   Right eye  -4.50 DS           spherical GP    +0.01 -0.10 x 180  0.07
//   Right eye, advised: toric soft: cylinder 0.67 D at the cornea ...
//   (a blank line, then)
//   Right eye: spectacle lens -4.75 -0.75 x 180, at the cornea -4.49385052034059 -0.665624151329207 x 180
//     spherical soft, at the spherical equivalent:
//       -4.82666259600519
//       Rounded to soft-toric: -4.75 DS
//       ...
//     spherical GP:
//       Base curve 7.8 mm on flat K 7.8 mm (43.2692307692308 D) at 180; steep K 7.7 mm (43.8311688311688 D)
//       at 90 Lens power, the flat meridian -4.49385052034059 minus the tear lens 0: -4.49385052034059
//       ...
std::string FitText(const Fit& fit, const Notation& notation);

// One JSON object on one line, without a newline, the same in every locale
// (numbers with "."; with `notation.unicode` the texts use U+2212 and U+00D7):
//   {"vertex_distance":12,"form":"minus","eyes":[EYE,...],"warnings":[...]}
// "form" is "minus" or "plus", the form of every lens and residual;
// "warnings" as in LensReportJson, {"field":...,"message":...}: the fit's
// and those of ordering each eye's best option (FitWarnings).
// EYE: {"eye":"right"|"left","spectacle":LENS,"at_cornea":{"sphere":...,
//   "cylinder":...,"axis":...},"best":1,"options":[OPTION,...]}
//   "advice":{"rule":RULE,"text":"toric soft: cylinder ..."},
//   "at_cornea" is the spectacle lens carried to the cornea; "best" the
//   index in "options" of the one advised (AdviseBest), "advice" why
//   (AdviceText): RULE is "sphere", "low_cylinder", "small_against_sphere",
//   "cylinder" or "spherical_gp".
// OPTION: {"type":"spherical"|"toric"|"gp","name":"toric soft","lens":LENS,
//   "schedule":"soft-toric","in_schedule":true,"outside":[],
//   "residual":{"sphere":...,"cylinder":...,"axis":...,"text":"+0.09 -0.08 x 090","vertex_distance":12},
//   "blur":0.0641585971221829,"best":true,"gp":GP or null,"warnings":[WARNING,...],
//   "report":REPORT}
//   "outside" names "sphere" and "cylinder" when they lay beyond the
//   schedule; "residual" is the expected over-refraction as a trial frame
//   "vertex_distance" mm from the cornea measures it (JsonResidual), its text
//   to hundredths; "blur" is sqrt(M² + J0² + J45²) of that residual in dioptres.
// WARNING: {"kind":KIND,"value":1.6,"message":"Right eye: residual ..."},
//   KIND "outside_schedule", "residual_astigmatism" (value: the cylinder, D),
//   "corneal_toricity" (D) or "rotation_beyond_limit" (degrees); the
//   message as OptionWarningMessage words it.
// LENS: {"sphere":-4.50,"cylinder":-0.75,"axis":180,"text":"-4.50 -0.75 x 180"},
//   exact decimals with at least two decimals, "axis" null for a sphere.
// GP: {"base_curve":7.8,"base_curve_text":"7.80","flat":{"radius":7.8,"meridian":180,"k":43.2692307692308},
//   "steep":{...},"tear_lens":0,"flat_meridian":-4.49385052034059,
//   "exact_power":-4.49385052034059}: radii in mm, "k" their powers in D,
//   "flat_meridian" the refraction at the cornea in the flat meridian,
//   "exact_power" the lens's power before rounding (flat_meridian - tear_lens).
// REPORT: the option as LensReportJson writes a conversion (the spherical
//   lens's exact value its spherical equivalent, the GP lens's its exact
//   power), with the option's residual and no warnings.
// Other numbers are FloatToText's 15-digit texts, valid JSON numbers.
std::string FitJson(const Fit& fit, const Notation& notation);

// The order to copy or print: the date, the vertex distance, and for each
// eye the chosen option's lens type, lens in minus cylinders (OrderedLens),
// schedule and, for a GP lens, the base curve, then its AdviceLine; then a
// "Warning: " line for each of OrderWarnings. `chosen[i]` is the index of the option ordered for eye i
// (its best one when the vector is shorter or the index beyond its
// options). Ends with a newline.
//   Contact lens order
//   Date: 2026-12-17
//   Vertex distance: 12 mm
//   Right eye: toric soft -4.50 -0.75 x 180 (soft-toric)
//   Right eye, advised: toric soft: cylinder 1.54 D at the cornea reaches 0.75 D
//   Left eye: spherical GP -4.50 DS, base curve 7.80 mm (gp)
//   Left eye, advised: spherical GP: ...
//   Warning: Left eye: add +2.00 not provided by a single-vision lens
std::string OrderText(const Fit& fit, const std::vector<std::size_t>& chosen, std::string_view date,
                      const Notation& notation);

}  // namespace vertexcalc
