// SPDX-License-Identifier: MIT
#include "cli/schedule_option.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "calc/numbers/calc_error.h"
#include "calc/numbers/exact_decimal.h"
#include "calc/optics/builtin_schedules.h"
#include "calc/optics/schedule_reader.h"
#include "cli/cli_error.h"

namespace vertexcalc::cli {

namespace {

Schedule StepOption(std::string_view text, char32_t separator) {
    Decimal step;
    try {
        step = ReadDecimal(text, separator);
    } catch (const CalcError& error) {
        throw UsageError("--step: " + error.Message());
    }
    if (step.millionths <= 0) {
        throw UsageError("--step must be above 0, not '" + std::string(text) + "'");
    }
    return StepSchedule(step, DecimalText(step, separator));
}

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

std::optional<Schedule> ChosenSchedule(const Options& options, char32_t separator) {
    if (options.step) {
        return StepOption(*options.step, separator);
    }
    if (!options.schedule) {
        return std::nullopt;
    }
    if (std::optional<Schedule> builtin = BuiltinSchedule(*options.schedule)) {
        return builtin;
    }
    const std::string path(*options.schedule);
    try {
        return ReadSchedule(ReadScheduleFile(path), path);
    } catch (const EScheduleError& error) {
        throw UsageError("--schedule: " + error.Message());
    }
}

}  // namespace vertexcalc::cli
