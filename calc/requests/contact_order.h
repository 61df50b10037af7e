// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "calc/optics/clinical_notation.h"
#include "calc/requests/vision_prescription.h"

namespace vertexcalc {

// A contact lens VisionPrescription, as this program writes it, shown again
// as the order it holds: each eye's lens as ordered, its base curve, the
// spectacle lens it stands for at `vertexDistance` (each principal meridian
// carried back by F / (1 + d·F)), and its notes.

// The order as text, every number in `notation`, ending with a newline:
//   Contact lens order
//   Vertex distance: 12 mm
//   Right eye: -2.00 -2.25 x 180
//     at the spectacle plane: -2.04918032786885 -2.4034... x 180
//     Note: toric soft, schedule soft-toric, vertex distance 12 mm
//   Left eye: -4.50 DS, base curve 7.80 mm
//     ...
// Throws CalcError as ConvertPrescription does.
std::string ContactOrderText(const VisionDocument& document, double vertexDistance, const Notation& notation);

// The same as one JSON object on one line, numbers with ".":
//   {"vertex_distance":12,"eyes":[{"eye":"right","lens":LENS,"base_curve":7.8 or null,
//    "at_spectacle":{"sphere":...,"cylinder":...,"axis":...},"notes":["..."]}]}
std::string ContactOrderJson(const VisionDocument& document, double vertexDistance, const Notation& notation);

}  // namespace vertexcalc
