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
// and reports every failure to `err`, here and nowhere else. Returns the exit
// status: kExitSuccess, kExitFailure when a calculation (any line of a batch)
// fails or the output cannot be written, kExitUsage for a bad command line.
//   {"-3", "14"} -> out "-2.87907869481766\n", kExitSuccess
//   {"1e400", "14"} -> err "Floating point overflow.\n", kExitFailure
int Run(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vertexcalc::cli
