// SPDX-License-Identifier: MIT
// clpower --table: what reaches the terminal or the CSV file of a chart.
#include "cli/chart.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/run.h"
#include "run_outcome.h"
#include "scoped_locale_environment.h"

namespace vertexcalc::cli {
namespace {

class ChartTest : public ::testing::Test {
protected:
    // A schedule named with a line break, an injected formula and an escape sequence.
    ChartTest() {
        std::string pattern = ::testing::TempDir() + "chart_XXXXXX";
        directory_ = mkdtemp(pattern.data()) == nullptr ? ::testing::TempDir() : pattern + "/";
        std::ofstream(Schedule()) << R"({"name": "lab\n=cmd|' /C calc'!A0\u001b[2J", "spheres": [0]})";
    }
    ~ChartTest() override {
        std::error_code ignored;
        std::filesystem::remove(Schedule(), ignored);
        std::filesystem::remove(directory_, ignored);  // only when empty: never TempDir() itself
    }

    std::string Schedule() const { return directory_ + "named.json"; }

private:
    ScopedLocaleEnvironment environment_{"C"};
    std::string directory_;
};

// The CSV writer did not quote a line break, so the schedule's name began a
// line of its own with "=cmd|", and the plain chart wrote its control bytes.
TEST_F(ChartTest, ScheduleNameBrokeTheCsvLineAndReachedTheTerminalRaw) {
    const std::string schedule = Schedule();
    const struct {
        std::vector<std::string_view> args;
        std::string out;
    } cases[] = {
        {{"--table", "-1", "1", "1", "12", "--csv", "--schedule", schedule},
         "Spectacle,Contact lens,\"Rounded to lab\n=cmd|' /C calc'!A0\x1b[2J\"\n"
         "-1,-0.988142292490119,0.00 outside\n"
         "0,0,0.00\n"
         "1,1.01214574898785,0.00 outside\n"},
        {{"--table", "0", "0", "1", "12", "--schedule", schedule},
         "Vertex distance: 12 mm\n"
         "\n"
         "Spectacle  Contact lens  Rounded to lab\\n=cmd|' /C calc'!A0\\x1b[2J\n"
         "        0             0                                       0.00\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunWith(c.args), (RunOutcome{c.out, "", kExitSuccess})) << c.out;
    }
}

// FROM + i * STEP was summed in binary: the plano row read 5.55111512312578E-17
// and -0.3 to 0 by 0.1 ended on 2.77555756156289E-17, beyond TO.
TEST_F(ChartTest, PowersWereSummedInBinary) {
    const RunOutcome plano = RunWith({"--table", "-1", "1", "0.1", "12", "--csv"});
    EXPECT_NE(plano.out.find("\n-0.1,-0.0998801438274071\n0,0\n0.1,0.100120144173008\n"), std::string::npos)
        << plano.out;
    EXPECT_EQ(RunWith({"--table", "-0.3", "0", "0.1", "12", "--csv"}),
              (RunOutcome{"Spectacle,Contact lens\n"
                          "-0.3,-0.298923874053408\n"
                          "-0.2,-0.19952114924182\n"
                          "-0.1,-0.0998801438274071\n"
                          "0,0\n",
                          "", kExitSuccess}));
}

}  // namespace
}  // namespace vertexcalc::cli
