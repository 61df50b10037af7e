// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "calc/optics/schedule.h"
#include "cli/options.h"

namespace vertexcalc::cli {

// The schedule --step or --schedule asks for (ChosenSchedule); nullopt
// without either. --step S is read with the decimal separator; --schedule
// NAME is a built-in schedule, any other NAME a JSON file, named by its path.
//   --step 0.1 -> multiples of 0.1 named "0.1"; --schedule soft -> the built-in soft
// Throws UsageError naming the option: "--step must be above 0, not '0'",
// "--step: '0.0000001' has more than 6 decimals", "--schedule: cannot read
// 'x.json': No such file or directory", "--schedule: x.json:3:25: the step
// must be above 0".
std::optional<Schedule> ScheduleOption(const Options& options, char32_t separator);

// A built-in schedule by its name, or else the schedule file of that name,
// given with `option`. Throws UsageError naming the option, as above.
Schedule NamedSchedule(std::string_view option, std::string_view name, char32_t separator);

}  // namespace vertexcalc::cli
