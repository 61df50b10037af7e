// SPDX-License-Identifier: MIT
#include "calc/requests/chosen_schedule.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calc/optics/builtin_schedules.h"
#include "calc/optics/schedule_reader.h"
#include "tests/support/expect_calc_error.h"

namespace vertexcalc {
namespace {

constexpr std::string_view kFileText = R"({"name": "mine", "spheres": [{"from": -1, "to": 1, "step": 0.5}]})";

struct Chosen {
    std::optional<Schedule> schedule;
    bool fileRead = false;
};

Chosen Choose(std::optional<FieldText> step, std::optional<std::string_view> name, bool alwaysFile,
              std::string_view fileText = kFileText, char32_t separator = '.') {
    Chosen chosen;
    chosen.schedule = ChosenSchedule({step, name, alwaysFile,
                                      [&] {
                                          chosen.fileRead = true;
                                          return std::string(fileText);
                                      }},
                                     separator);
    return chosen;
}

TEST(ChosenScheduleTest, TakesAStepOrABuiltinScheduleOrElseTheFile) {
    const Schedule file = ReadSchedule(kFileText, "mine.json");
    const struct {
        std::optional<FieldText> step;
        std::optional<std::string_view> name;
        bool alwaysFile;
        char32_t separator;
        std::optional<Schedule> expected;
        bool fileRead;
    } cases[] = {
        {std::nullopt, std::nullopt, false, '.', std::nullopt, false},
        {std::nullopt, std::nullopt, true, '.', std::nullopt, false},
        {FieldText{"0.1", "--step"}, std::nullopt, false, '.', StepSchedule({100'000}, "0.1"), false},
        // Named by the step's shortest text, with the separator it was read with.
        {FieldText{"0,250", "--step"}, std::nullopt, false, ',', StepSchedule({250'000}, "0,25"), false},
        {std::nullopt, "soft", false, '.', BuiltinSchedule("soft"), false},
        {std::nullopt, "gp", false, '.', BuiltinSchedule("gp"), false},
        // A file the user opened called "soft" is that file.
        {std::nullopt, "soft", true, '.', file, true},
        {std::nullopt, "mine.json", false, '.', file, true},
        // An empty name is a file's too: clpower --schedule= reads the file "".
        {std::nullopt, "", false, '.', file, true},
    };
    for (const auto& c : cases) {
        const Chosen chosen = Choose(c.step, c.name, c.alwaysFile, kFileText, c.separator);
        EXPECT_EQ(chosen.schedule, c.expected) << c.name.value_or("(no name)");
        EXPECT_EQ(chosen.fileRead, c.fileRead) << c.name.value_or("(no name)");
    }
}

TEST(ChosenScheduleTest, NamesTheStepInItsErrors) {
    const struct {
        std::string_view step;
        std::string_view message;
    } cases[] = {
        {"0", "--step must be above 0, not '0'"},
        {"-0.25", "--step must be above 0, not '-0.25'"},
        {"x", "--step: 'x' is not a valid floating point value"},
        {"0.0000001", "--step: '0.0000001' has more than 6 decimals"},
    };
    for (const auto& c : cases) {
        ExpectFieldError<EFieldError>(
            [&] {
                Choose(FieldText{c.step, "--step"}, std::nullopt, false);
            },
            "--step", c.message);
    }
}

TEST(ChosenScheduleTest, LeavesAFilesErrorsToTheFrontEnd) {
    ExpectCalcError(
        [] { Choose(std::nullopt, "bad.json", false, R"({"spheres": [{"from": -6, "to": 6, "step": 0}]})"); },
        "EScheduleError", "bad.json:1:44: the step must be above 0", "bad.json");
    const auto unreadable = [] {
        return ChosenSchedule({std::nullopt, "x.json", false,
                               []() -> std::string { throw std::runtime_error("cannot read 'x.json'"); }},
                              '.');
    };
    EXPECT_THROW(unreadable(), std::runtime_error);
}

// A spherical lens is labelled with its own range: stock soft spheres beside
// stock soft torics; a step or quarter serves both lenses, as it always has.
TEST(ChosenScheduleTest, SphericalLensScheduleBesideTheToricOnes) {
    const struct {
        Schedule toric;
        std::string spherical;
    } cases[] = {
        {*BuiltinSchedule("soft-toric"), "soft"},
        {*BuiltinSchedule("quarter"), "quarter"},
        {*BuiltinSchedule("soft"), "soft"},
        {StepSchedule({250'000}, "0.25"), "0.25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SphericalLensSchedule(c.toric).name, c.spherical) << c.toric.name;
    }
}

}  // namespace
}  // namespace vertexcalc
