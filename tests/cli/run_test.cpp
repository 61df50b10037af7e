// SPDX-License-Identifier: MIT
#include "cli/run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "run_outcome.h"
#include "scoped_locale_environment.h"

namespace vertexcalc::cli {
namespace {

// Without --separator the environment's locale decides; pin it.
class RunTest : public ::testing::Test {
    ScopedLocaleEnvironment environment_{"C"};
};

struct Case {
    std::vector<std::string_view> args;
    RunOutcome expected;
};

TEST_F(RunTest, OneCalculation) {
    const Case cases[] = {
        {{"-3", "14"}, {"-2.87907869481766\n", "", kExitSuccess}},
        {{"-3", "-14"}, {"-3.13152400835073\n", "", kExitSuccess}},  // "-14" is a number, not an option
        {{"--separator", ",", "-3", "14"}, {"-2,87907869481766\n", "", kExitSuccess}},
        {{"--separator=,", "2,5", "13,5"}, {"2,58732212160414\n", "", kExitSuccess}},
        {{"-3", "14", "--separator", ","}, {"-2,87907869481766\n", "", kExitSuccess}},
        {{"--separator", ",", "--separator", ".", "-3", "14"}, {"-2.87907869481766\n", "", kExitSuccess}},
        {{"--separator", "\u066B", "2\u066B5", "13\u066B5"}, {"2\u066B58732212160414\n", "", kExitSuccess}},
        {{"--separator", ",", "2.5", "14"},
         {"", "'2.5' is not a valid floating point value.\n", kExitFailure}},
        {{"abc", "14"}, {"", "'abc' is not a valid floating point value.\n", kExitFailure}},
        {{"", "14"}, {"", "'' is not a valid floating point value.\n", kExitFailure}},
        {{"-3", "1 4"}, {"", "'1 4' is not a valid floating point value.\n", kExitFailure}},
        {{"--", "--5", "1"}, {"", "'--5' is not a valid floating point value.\n", kExitFailure}},
        {{"1e400", "14"}, {"", "Floating point overflow.\n", kExitFailure}},
        {{"100", "10"}, {"", "Floating point division by zero.\n", kExitFailure}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunWith(c.args), c.expected) << "args[0]: " << c.args[0];
    }
}

TEST_F(RunTest, BadUsageNamesTheProblemAndShowsTheSynopsis) {
    const std::string usage = std::string(Synopsis()) + "Try 'clpower --help' for more information.\n";
    const struct {
        std::vector<std::string_view> args;
        std::string problem;
    } cases[] = {
        {{}, "missing SPECTACLE and VD"},
        {{"-3"}, "missing VD"},
        {{"-3", "14", "1"}, "unexpected argument '1'"},
        {{"--", "--help"}, "missing VD"},
        {{"--bogus", "-3", "14"}, "unknown option '--bogus'"},
        {{"--batch=yes"}, "option '--batch' takes no value"},
        {{"--batch", "-3"}, "unexpected argument '-3'"},
        {{"-3", "14", "--separator"}, "option '--separator' needs a value"},
        {{"--separator", "", "-3", "14"}, "--separator takes exactly one character, not ''"},
        {{"--separator=..", "-3", "14"}, "--separator takes exactly one character, not '..'"},
        {{"--separator", "\xD9", "-3", "14"}, "--separator takes exactly one character, not '\xD9'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunWith(c.args), (RunOutcome{"", "clpower: " + c.problem + "\n" + usage, kExitUsage}))
            << c.problem;
    }
}

TEST_F(RunTest, HelpAndVersionGoToStandardOutput) {
    const RunOutcome help{HelpText(), "", kExitSuccess};
    EXPECT_EQ(RunWith({"--help"}), help);
    EXPECT_EQ(RunWith({"--separator", ",", "--help", "--bogus"}), help);
    EXPECT_EQ(RunWith({"--version"}), (RunOutcome{"clpower " VERTEXCALC_VERSION "\n", "", kExitSuccess}));
    EXPECT_TRUE(HelpText().starts_with(Synopsis()));
    EXPECT_NE(HelpText().find("--separator C"), std::string::npos);
}

TEST_F(RunTest, OutputThatCannotBeWrittenFails) {
    std::istringstream in;
    std::ostream unwritable(nullptr);
    std::ostringstream err;
    const std::vector<std::string_view> args{"-3", "14"};
    EXPECT_EQ(cli::Run(args, in, unwritable, err), kExitFailure);
    EXPECT_EQ(err.str(), "clpower: cannot write to standard output\n");
}

}  // namespace
}  // namespace vertexcalc::cli
