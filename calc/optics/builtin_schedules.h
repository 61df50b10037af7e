// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "calc/optics/schedule.h"

namespace vertexcalc {

// A schedule shipped with the program: its name, its JSON text and a line
// saying what it holds, taken from calc/optics/schedules/ when the library
// is built.
struct BuiltinScheduleText {
    std::string_view name;
    std::string_view json;
    std::string_view summary;  // "0.125 D steps from -25.00 to +25.00, cylinders to -10.00"
};

// The built-in schedules, in the order schedules/list.json gives. They are
// typical ranges, no product's: each description says to check the lens
// against the product's own table.
extern const std::span<const BuiltinScheduleText> kBuiltinSchedules;

// The built-in schedule called `name`, read with ReadSchedule; nullopt for
// any other name.
//   "soft" -> spheres -12..-6.5 by 0.5, -6..6 by 0.25, 6.5..8 by 0.5; "hard" -> nullopt
std::optional<Schedule> BuiltinSchedule(std::string_view name);

}  // namespace vertexcalc
