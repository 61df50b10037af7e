// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "calc/optics/clinical_notation.h"
#include "calc/requests/eye_fit.h"
#include "calc/requests/plausibility.h"

namespace vertexcalc {

// What an order of a fit says, the same on every output that shows the
// fit or its order: the lens as supplied, the advice, and what a fitter
// must know before ordering it.

// Why `eye.best` is advised, with the values compared and the threshold:
//   "toric soft: cylinder 1.54 D at the cornea reaches 0.75 D"
//   "spherical soft: cylinder 0.49 D at the cornea is below 0.75 D"
//   "spherical soft: cylinder 0.75 D at the cornea is below 25% of the sphere 9.00 D"
//   "spherical GP: corneal toricity 0.75 D below 2.50 D, residual astigmatism 0.50 D at most 0.75 D,
//    and less blur than the soft lens"
//   "spherical soft: the toric soft lens (cylinder 3.85 D at the cornea reaches 0.75 D) lies outside
//    its schedule"
std::string AdviceText(const EyeFit& eye, const Notation& notation);

// The advice as a line of each output that shows an eye's lens: the fit's
// table, the order and the written document.
//   "Right eye, advised: toric soft: cylinder 1.54 D at the cornea reaches 0.75 D"
std::string AdviceLine(const EyeFit& eye, const Notation& notation);

// The warnings of ordering option `chosen` for `eye`, each naming the eye
// (field "Right eye"): the option's own (FitWarningKind), a corneal
// toricity that calls for a back-surface or bitoric GP whichever option is
// chosen, then the prism and the add the spectacle prescription holds.
//   "Right eye: toric soft -1.79 -3.85 x 180 lies outside the schedule soft-toric and is ordered
//    as its nearest lens -2.00 -2.25 x 180"
//   "Right eye: residual astigmatism 1.60 D with the toric soft lens, over 0.75 D"
//   "Right eye: corneal toricity 4.04 D, 2.50 D or more: a back-surface or bitoric GP is indicated"
//   "Right eye: the toric soft lens compensates a rotation of 40°, over the 30° of a stable fit"
//   "Right eye: the prism is left out of the contact lens prescription"
//   "Right eye: add +2.00 not provided by a single-vision lens"
std::vector<Warning> OrderWarnings(const EyeFit& eye, std::size_t chosen, const Notation& notation);

// Every warning of ordering `chosen` (as ChosenOption reads it): the fit's
// own, about its values, then OrderWarnings of each eye.
std::vector<Warning> FitWarnings(const Fit& fit, const std::vector<std::size_t>& chosen,
                                 const Notation& notation);

// One of `option`'s warnings, as OrderWarnings words it for `eye`.
std::string OptionWarningMessage(const EyeFit& eye, const FitOption& option, const FitWarning& warning,
                                 const Notation& notation);

// The option outside its schedule of each eye's chosen one (`chosen[i]`
// for eye i, its best one when the vector is shorter), as OrderWarnings
// words it: an order that must not be written unseen.
std::vector<Warning> OutsideScheduleWarnings(const Fit& fit, const std::vector<std::size_t>& chosen,
                                             const Notation& notation);

// The option ordered for eye `index` of `fit`: `chosen[index]`, or its
// best one when the vector is shorter or the index beyond its options.
std::size_t ChosenOption(const Fit& fit, const std::vector<std::size_t>& chosen, std::size_t index);

// The lens of `option` as it is ordered and supplied: in minus cylinder
// form, as stock torics are labelled, whatever form `fit` shows.
Lens OrderedLens(const Fit& fit, const FitOption& option);

}  // namespace vertexcalc
