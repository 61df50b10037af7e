// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "cli/options.h"
#include "cli/report_output.h"

namespace vertexcalc::cli {

// What clpower writes for one conversion of options.operands (ReportOutput):
// the converted power, or for a toric prescription (--cyl and --axis)
// "SPHERE CYL x AXIS" in the form --minus-cyl/--plus-cyl asks for and
// otherwise in the form of the input, and its spherical equivalent. With
// --to-vd MM, the spectacle lens at MM that corrects like SPECTACLE at VD.
// With --step or --schedule, the lens rounded once (RoundLens) and the
// error of each meridian follow. With --rotation, the order's axis is
// compensated by LARS. A clinical conversion warns about unusual values
// (ClinicConversion).
//   {"-3", "14"} -> "-2.87907869481766\n"
//   {"-3", "14"}, --step 0.25 -> "-2.87907869481766\nRounded to 0.25: -3.00 DS\nError: -0.120921305182342\n"
//   {"-5", "12"}, --cyl -2 --axis 180 -> "-4.71698113207547 -1.74058344357028 x 180\nSE: -5.58727285386061\n"
// Throws UsageError for a bad option value, before anything is calculated,
// and CalcError as the calculation does.
CommandOutput ConversionOutput(const Options& options, char32_t separator);

}  // namespace vertexcalc::cli
