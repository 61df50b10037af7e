// SPDX-License-Identifier: MIT
#include "calc/optics/builtin_schedules.h"

#include <algorithm>
#include <string>

#include "calc/optics/schedule_reader.h"

namespace vertexcalc {

std::optional<Schedule> BuiltinSchedule(std::string_view name) {
    const auto found = std::find_if(kBuiltinSchedules.begin(), kBuiltinSchedules.end(),
                                    [&](const BuiltinScheduleText& entry) { return entry.name == name; });
    if (found == kBuiltinSchedules.end()) {
        return std::nullopt;
    }
    return ReadSchedule(found->json, std::string(found->name) + ".json");
}

}  // namespace vertexcalc
