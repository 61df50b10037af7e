// SPDX-License-Identifier: MIT
#include "cli/schedule_option.h"

#include <string>

#include "calc/numbers/calc_error.h"
#include "calc/optics/schedule_reader.h"
#include "calc/requests/chosen_schedule.h"
#include "cli/cli_error.h"
#include "cli/option_file.h"
#include "cli/option_values.h"

namespace vertexcalc::cli {

std::optional<Schedule> ScheduleOption(const Options& options, char32_t separator) {
    const ScheduleChoice choice{
        options.step ? std::optional<FieldText>({*options.step, "--step"}) : std::nullopt,
        options.schedule,
        false,
        [&] { return ReadOptionFile("--schedule", *options.schedule, kMaxScheduleBytes + 1); },
    };
    try {
        return AsOption([&] { return ChosenSchedule(choice, separator); });
    } catch (const EScheduleError& error) {
        throw UsageError("--schedule: " + error.Message());
    }
}

Schedule NamedSchedule(std::string_view option, std::string_view name, char32_t separator) {
    const ScheduleChoice choice{
        std::nullopt,
        name,
        false,
        [&] { return ReadOptionFile(option, name, kMaxScheduleBytes + 1); },
    };
    try {
        return *ChosenSchedule(choice, separator);
    } catch (const EScheduleError& error) {
        throw UsageError(std::string(option) + ": " + error.Message());
    }
}

}  // namespace vertexcalc::cli
