// SPDX-License-Identifier: MIT
#include "calc/optics/schedule_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/numbers/calc_error.h"
#include "tests/support/expect_calc_error.h"

namespace vertexcalc {
namespace {

constexpr Band kNoCylinder{{0}, {0}, {1}};

TEST(ScheduleReaderTest, ReadsBandsListsAndAxisSteps) {
    const Schedule schedule = ReadSchedule(R"({
  "name": "mine",
  "description": "two bands, written high to low",
  "spheres": [{"from": 6.00, "to": -6.00, "step": 0.25}, {"from": -6.50, "to": -12, "step": 5e-1}, 8.125],
  "cylinders": [-2.25, {"from": -0.75, "to": -1.75, "step": 0.5}],
  "axis_step": 5
})",
                                           "mine.json");
    EXPECT_EQ(schedule.name, "mine");
    EXPECT_EQ(schedule.spheres, (std::vector<Band>{{{-12'000'000}, {-6'500'000}, {500'000}},
                                                   {{-6'000'000}, {6'000'000}, {250'000}},
                                                   {{8'125'000}, {8'125'000}, {1}}}));
    EXPECT_EQ(schedule.cylinders,
              (std::vector<Band>{
                  {{-2'250'000}, {-2'250'000}, {1}}, {{-1'750'000}, {-750'000}, {500'000}}, kNoCylinder}));
    EXPECT_EQ(schedule.axisStep, 5);
}

TEST(ScheduleReaderTest, DefaultsToTheSourceNameSphericalLensesAndWholeDegrees) {
    const Schedule schedule = ReadSchedule(R"({"spheres": [1]})", "plain.json");
    EXPECT_EQ(schedule.name, "plain.json");
    EXPECT_EQ(schedule.cylinders, std::vector<Band>{kNoCylinder});
    EXPECT_EQ(schedule.axisStep, 1);
}

// Bands may share the lens where one ends and the next starts.
TEST(ScheduleReaderTest, AcceptsBandsThatMeetOnALens) {
    const Schedule schedule = ReadSchedule(
        R"({"spheres": [{"from": 0, "to": 1, "step": 0.5}, {"from": 1, "to": 2, "step": 0.25}]})", "s");
    EXPECT_EQ(schedule.spheres.size(), 2u);
}

// Overlaps were checked in the order the items were written: [1, 1] and
// [-6, {-6 to 6}] were read, [{-6 to 6}, -6] was not.
TEST(ScheduleReaderTest, OverlapDidNotHoldInEveryOrder) {
    const struct {
        std::string_view first;
        std::string_view second;
        bool read;
    } cases[] = {
        {"1", "1", false},
        {"-6", R"({"from": -6, "to": 6, "step": 0.25})", false},
        {"6", R"({"from": -6, "to": 6, "step": 0.25})", false},
        {"0.5", R"({"from": -6, "to": 6, "step": 0.25})", false},
        {R"({"from": 0, "to": 1, "step": 0.5})", R"({"from": 0, "to": 2, "step": 1})", false},
        {R"({"from": 0, "to": 1, "step": 0.5})", R"({"from": 0, "to": 1, "step": 0.25})", false},
        {R"({"from": 0, "to": 2, "step": 1})", R"({"from": 1, "to": 3, "step": 1})", false},
        {R"({"from": 0, "to": 1, "step": 0.5})", R"({"from": 1, "to": 2, "step": 0.25})", true},
        {"1", "1.25", true},
        {"-6.25", R"({"from": -6, "to": 6, "step": 0.25})", true},
    };
    for (const auto& c : cases) {
        for (const auto& [a, b] : {std::pair(c.first, c.second), std::pair(c.second, c.first)}) {
            const std::string text = "{\"spheres\": [" + std::string(a) + ", " + std::string(b) + "]}";
            if (c.read) {
                EXPECT_NO_THROW(ReadSchedule(text, "s.json")) << text;
                continue;
            }
            // The item written second is the one to blame.
            const std::string column =
                std::to_string(std::string_view("{\"spheres\": [").size() + a.size() + 3);
            ExpectCalcError([&] { ReadSchedule(text, "s.json"); }, "EScheduleError",
                            "s.json:1:" + column + ": the lenses overlap those of another item", text);
        }
    }
    // Cylinders too: 0 is always among them, but listing it twice is an error.
    EXPECT_THROW(
        ReadSchedule(R"({"spheres": [1], "cylinders": [0, {"from": -1, "to": 0, "step": 0.25}]})", "s"),
        EScheduleError);
}

TEST(ScheduleReaderTest, PlacesEveryErrorAtItsLineAndColumn) {
    const struct {
        std::string_view text;
        std::string_view message;
    } cases[] = {
        {"",
         "s.json:1:1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
         "literal"},
        {"{\"spheres\": [1,]}",
         "s.json:1:16: syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal"},
        {"{\n  \"spheres\": [1]\n} x", "s.json:3:3: syntax error while parsing value - invalid literal"},
        {"[1]", "s.json:1:1: a schedule is a JSON object"},
        {"{}", "s.json:1:1: a schedule needs \"spheres\""},
        {"{\"spheres\": []}", "s.json:1:13: \"spheres\" lists no lens"},
        {"{\"spheres\": [1], \"spheres\": [2]}", "s.json:1:18: 'spheres' is given twice"},
        {"{\"spheres\": [1], \"cylinder\": [2]}",
         "s.json:1:18: unknown key 'cylinder': a schedule has name, description, spheres, cylinders and "
         "axis_step"},
        {"{\"spheres\": 1}", "s.json:1:13: expected a list of lens powers and bands"},
        {"{\"spheres\": [\"1\"]}",
         "s.json:1:14: expected a lens power or a band {\"from\", \"to\", \"step\"}"},
        {"{\"spheres\": [[1]]}", "s.json:1:14: expected a lens power or a band {\"from\", \"to\", \"step\"}"},
        {"{\"spheres\": [{\"from\": [[1]]}]}", "s.json:1:23: nested deeper than a schedule goes"},
        {"{\"spheres\": [0.0000001]}", "s.json:1:14: '0.0000001' has more than 6 decimals"},
        {"{\"spheres\": [1e7]}", "s.json:1:14: '1e7' is beyond 1000000"},
        {"{\"spheres\": [{\"from\": -6, \"to\": 6, \"step\": 0}]}", "s.json:1:44: the step must be above 0"},
        {"{\"spheres\": [{\"from\": -6, \"to\": 6, \"step\": -0.25}]}",
         "s.json:1:44: the step must be above 0"},
        {"{\"spheres\": [{\"from\": 0, \"to\": 1, \"step\": 0.3}]}",
         "s.json:1:32: the band does not end on a step: 1 is not a multiple of 0.3"},
        {"{\"spheres\": [{\"from\": 0, \"to\": 1}]}", "s.json:1:14: the band has no \"step\""},
        {"{\"spheres\": [{\"from\": 0, \"to\": 1, \"step\": 1, \"by\": 1}]}",
         "s.json:1:46: unknown key 'by': a band has from, to and step"},
        {"{\"spheres\": [{\"from\": 0, \"to\": 1, \"step\": 1, \"to\": 1}]}",
         "s.json:1:46: 'to' is given twice"},
        {"{\"spheres\": [{\"from\": 0, \"to\": 2, \"step\": 1},\n 1.5]}",
         "s.json:2:2: the lenses overlap those of another item"},
        {"{\"spheres\": [1], \"cylinders\": [0.25]}",
         "s.json:1:32: cylinders are written in minus form: 0 or below"},
        {"{\"spheres\": [1], \"axis_step\": 7}",
         "s.json:1:31: the axis step must be a whole number of degrees dividing 180 (1, 5, 10, ...)"},
        {"{\"spheres\": [1], \"axis_step\": 2.5}",
         "s.json:1:31: the axis step must be a whole number of degrees dividing 180 (1, 5, 10, ...)"},
        {"{\"spheres\": [1], \"name\": 5}", "s.json:1:26: expected a string"},
        {"{\"name\": \"\u00e9t\u00e9\", \"x\": 1}",
         "s.json:1:17: unknown key 'x': a schedule has name, description, spheres, cylinders and axis_step"},
        {"\xEF\xBB\xBF{\"spheres\": 1}", "s.json:1:14: expected a list of lens powers and bands"},
        {"{\"spheres\": [1], \"name\": \"\xFF\"}",
         "s.json:1:27: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
    };
    for (const auto& c : cases) {
        ExpectCalcError([&] { ReadSchedule(c.text, "s.json"); }, "EScheduleError", c.message, c.text);
    }
}

TEST(ScheduleReaderTest, RefusesTextsOverOneMegabyte) {
    std::string text = R"({"spheres": [1]})";
    text.resize(kMaxScheduleBytes, ' ');
    EXPECT_NO_THROW(ReadSchedule(text, "big.json"));
    text += ' ';
    ExpectCalcError([&] { ReadSchedule(text, "big.json"); }, "EScheduleError",
                    "big.json: larger than 1 MB, more than any lens table needs", "a text over 1 MB");
}

// Many bands, deep brackets: linear work, no recursion to overflow the stack.
TEST(ScheduleReaderTest, ReadsLargeTextsInOnePass) {
    std::string bands = R"({"spheres": [)";
    for (int i = 0; i < 20'000; ++i) {
        bands += (i == 0 ? "" : ",") + std::to_string(i);
    }
    EXPECT_EQ(ReadSchedule(bands + "]}", "many.json").spheres.size(), 20'000u);
    EXPECT_THROW(ReadSchedule(std::string(500'000, '['), "deep.json"), EScheduleError);
}

}  // namespace
}  // namespace vertexcalc
