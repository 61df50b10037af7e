// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "calc/optics/schedule.h"

namespace vertexcalc {

// A schedule shipped with the program: its name and its JSON text, taken
// from calc/optics/schedules/NAME.json when the library is built.
struct BuiltinScheduleText {
    std::string_view name;
    std::string_view json;
};

// quarter, soft, soft-toric and gp, in that order. They are typical ranges,
// no product's: each description says to check the lens against the
// product's own table.
extern const std::array<BuiltinScheduleText, 4> kBuiltinSchedules;

// The built-in schedule called `name`, read with ReadSchedule; nullopt for
// any other name.
//   "soft" -> spheres -12..-6.5 by 0.5, -6..6 by 0.25, 6.5..8 by 0.5; "hard" -> nullopt
std::optional<Schedule> BuiltinSchedule(std::string_view name);

}  // namespace vertexcalc
