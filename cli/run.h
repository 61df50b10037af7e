// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace vertexcalc::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// clpower with the arguments after the program name: writes results to `out`
// and reports every failure to `err`, here and nowhere else, each message
// starting "clpower: " and showing the control bytes of the user's text
// escaped (EscapeForTerminal). Returns the exit status: kExitSuccess,
// kExitFailure when a calculation (any line of a batch) fails or a stream
// fails, kExitUsage for a bad command line or bad input in a named field
// or a FHIR document (EFieldError, EFhirError).
//   {"-3", "14"} -> out "-2.87907869481766\n", kExitSuccess
//   {"1e400", "14"} -> err "clpower: Floating point overflow.\n", kExitFailure
// A stream fails when it throws StreamError (with badbit in its exceptions(),
// see DescriptorOutputBuffer) or, without a reason, when it turns bad.
int Run(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vertexcalc::cli
