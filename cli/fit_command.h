// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string_view>

#include "cli/options.h"
#include "cli/report_output.h"

namespace vertexcalc::cli {

// What clpower fit writes: the fit of the eyes given with --right and
// --left (FitFromFields, the fields named "Right eye", "Right eye K", ...
// and "--vd") or read from the spectacle VisionPrescription of --from-fhir,
// with the toric soft lens rounded to --schedule (soft-toric without it),
// the spherical soft lens to --spherical-schedule (--schedule's without it)
// and the GP lens to --gp-schedule (gp without it). The text is FitText, or
// FitJson's object and a newline with --json, or with --fhir the contact
// lens VisionPrescription dated today (local time) and a newline, each eye's
// option of the --choose type or its best. The warnings are the fit's and,
// for each eye whose document prescribes a prism, "Right eye: the prism is
// left out of the contact lens prescription".
// Throws UsageError for a bad option value or schedule, a file that cannot
// be read, --fhir without a patient or prescriber reference, --choose of a
// type an eye has no option of, and a per-eye option for an eye the
// document does not have; EFieldError for a bad field ("Left eye: axis 190
// is beyond 180"), EFhirError for a document refused, and CalcError as the
// calculation does.
CommandOutput FitOutput(const Options& options, char32_t separator);

// The line that ends each answer of clpower fit --batch in text: a fit's
// text has empty lines but never a line of "." alone, nor has a failure.
inline constexpr std::string_view kFitAnswerEnd = ".";

// clpower fit --batch: fits every line of `in` and writes for each FitText,
// followed by the line kFitAnswerEnd, or FitJson's object on one line, or
// its failure as RunBatch writes one (followed by kFitAnswerEnd in text). A line is
// one or two eyes, each a group of TAB-separated fields
//   EYE<TAB>RX[<TAB>K[<TAB>BC[<TAB>ROTATION]]]
// with EYE "R" or "L" and empty fields left out, at the vertex distance and
// with the schedules and options of the command line.
//   "R\t-4.75 -0.75 x 180\t7.80/7.65@180\tL\t-4.50 DS"
// Settings are read before any line (UsageError as FitOutput); returns
// whether every line succeeded, and throws as RunBatch does.
bool RunFitBatch(const Options& options, char32_t separator, std::istream& in, std::ostream& out);

}  // namespace vertexcalc::cli
