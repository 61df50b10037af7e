// SPDX-License-Identifier: MIT
#include "cli/schedule_option.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "calc/numbers/calc_error.h"
#include "calc/optics/schedule_reader.h"
#include "calc/requests/chosen_schedule.h"
#include "cli/cli_error.h"
#include "cli/option_values.h"

namespace vertexcalc::cli {

namespace {

// The file's bytes, one more than a schedule may have at most, so that
// ReadSchedule can refuse a larger file without it being read whole.
std::string ReadScheduleFile(const std::string& path) {
    const auto fail = [&](int error) {
        return UsageError("--schedule: cannot read '" + path + "': " + std::strerror(error));
    };
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        throw fail(errno);
    }
    std::string text(kMaxScheduleBytes + 1, '\0');
    const std::size_t read = std::fread(text.data(), 1, text.size(), file.get());
    if (std::ferror(file.get())) {
        throw fail(errno);
    }
    text.resize(read);
    return text;
}

}  // namespace

std::optional<Schedule> ScheduleOption(const Options& options, char32_t separator) {
    const ScheduleChoice choice{
        options.step ? std::optional<FieldText>({*options.step, "--step"}) : std::nullopt,
        options.schedule,
        false,
        [&] { return ReadScheduleFile(std::string(*options.schedule)); },
    };
    try {
        return AsOption([&] { return ChosenSchedule(choice, separator); });
    } catch (const EScheduleError& error) {
        throw UsageError("--schedule: " + error.Message());
    }
}

}  // namespace vertexcalc::cli
