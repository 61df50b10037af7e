// SPDX-License-Identifier: MIT
#include "calc/requests/chosen_schedule.h"

#include "calc/optics/builtin_schedules.h"
#include "calc/optics/schedule_reader.h"

namespace vertexcalc {

std::optional<Schedule> ChosenSchedule(const ScheduleChoice& choice, char32_t separator) {
    if (choice.step) {
        const Decimal step = ReadFieldStep(*choice.step, separator);
        return StepSchedule(step, DecimalText(step, separator));
    }
    if (!choice.name) {
        return std::nullopt;
    }
    if (!choice.alwaysFile) {
        if (std::optional<Schedule> builtin = BuiltinSchedule(*choice.name)) {
            return builtin;
        }
    }
    return ReadSchedule(choice.fileText(), *choice.name);
}

Schedule SphericalLensSchedule(const Schedule& toric) {
    return toric == *BuiltinSchedule("soft-toric") ? *BuiltinSchedule("soft") : toric;
}

}  // namespace vertexcalc
