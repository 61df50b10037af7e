// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "calc/optics/lens_rotation.h"
#include "calc/optics/toric.h"
#include "calc/requests/eye_fit.h"

namespace vertexcalc {

// The advice of a fit by the thresholds of kFittingThresholds, given the
// eye's refraction at the cornea in minus form and the trial lens's
// rotation:
//  - each option's warnings: outside its schedule, a residual cylinder over
//    ResidualAstigmatism, a spherical GP on a cornea whose toricity reaches
//    SphericalGpToricity (a back-surface or bitoric GP is indicated), a
//    toric lens compensating a rotation over StableRotation;
//  - the soft lens the rules advise: spherical for a cylinder at the cornea
//    below SoftToricCylinder, or up to SphericalShareCylinderCap and below
//    SphericalCylinderShare of the sphere; toric otherwise;
//  - the spherical GP instead, when keratometry was given, its toricity is
//    below SphericalGpToricity, its residual cylinder at most
//    ResidualAstigmatism, and its blur below the soft lens's;
//  - never an option outside its schedule while another is inside: then
//    the one inside with the least blur (a spherical GP warned of for
//    corneal toricity last), and `advice.outsideSchedule` names the one the
//    rules advised.
//   -1.00 -0.75 x 90 at the cornea -> toric soft (Cylinder: 0.75 reaches 0.75)
//   -9.00 -0.75 x 90 at the cornea -> spherical soft (SmallAgainstSphere: 0.75 < 0.25 x 9.00)
// Sets `fit.best`, `fit.advice` and every option's `warnings`.
void AdviseBest(EyeFit& fit, const Prescription& minusAtCornea, const std::optional<LensRotation>& rotation);

}  // namespace vertexcalc
