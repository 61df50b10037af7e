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
        {{"--separator", "\u066B", "2\u066B5", "13\u066B5"}, {"2\u066B58732212160414\n", "", kExitSuccess}},
        {{"--separator", ",", "2.5", "14"},
         {"", "clpower: '2.5' is not a valid floating point value.\n", kExitFailure}},
        {{"abc", "14"}, {"", "clpower: 'abc' is not a valid floating point value.\n", kExitFailure}},
        {{"", "14"}, {"", "clpower: '' is not a valid floating point value.\n", kExitFailure}},
        {{"-3", "1 4"}, {"", "clpower: '1 4' is not a valid floating point value.\n", kExitFailure}},
        {{"--", "--5", "1"}, {"", "clpower: '--5' is not a valid floating point value.\n", kExitFailure}},
        {{"--", "-h", "1"}, {"", "clpower: '-h' is not a valid floating point value.\n", kExitFailure}},
        {{"-", "1"}, {"", "clpower: '-' is not a valid floating point value.\n", kExitFailure}},
        {{"1e400", "14"}, {"", "clpower: Floating point overflow.\n", kExitFailure}},
        {{"100", "10"}, {"", "clpower: Floating point division by zero.\n", kExitFailure}},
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
        // No number starts with "-" and a letter.
        {{"-h"}, "unknown option '-h' (options start with --)"},
        {{"-3", "14", "-x5"}, "unknown option '-x5' (options start with --)"},
        {{"-e5", "14"}, "unknown option '-e5' (options start with --)"},
        // An option where a value should be is not taken for the value.
        {{"-3", "14", "--separator", "--batch"},
         "option '--separator' needs a value, not the option '--batch'"},
        {{"-3", "14", "--separator", "-h"}, "option '--separator' needs a value, not the option '-h'"},
        // Repeated and contradictory options name both.
        {{"--separator", ",", "--separator", ".", "-3", "14"}, "--separator is given twice"},
        {{"--separator", ",", "--separator", ",", "-3", "14"}, "--separator is given twice"},
        {{"--batch", "--batch"}, "--batch is given twice"},
        {{"--to-spectacle", "-3", "14", "--to-spectacle"}, "--to-spectacle is given twice"},
        {{"--table", "1", "2", "3", "4", "--batch"}, "--batch does not go with --table"},
        {{"--batch", "--table", "1", "2", "3", "4"}, "--table does not go with --batch"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunWith(c.args), (RunOutcome{"", "clpower: " + c.problem + "\n" + usage, kExitUsage}))
            << c.problem;
    }
}

// Every character that numbers or batch lines use is refused as the separator.
TEST_F(RunTest, SeparatorThatNumbersOrLinesUseIsBadUsage) {
    const std::string usage = std::string(Synopsis()) + "Try 'clpower --help' for more information.\n";
    const struct {
        std::string_view separator;
        std::string_view shown;
    } cases[] = {
        // What numbers use.
        {"0", "0"},
        {"7", "7"},
        {"9", "9"},
        {"+", "+"},
        {"-", "-"},
        {"e", "e"},
        {"E", "E"},
        {" ", " "},
        // Control characters, shown escaped; TAB and LF also split batch lines.
        {"\t", "\\t"},
        {"\n", "\\n"},
        {"\r", "\\r"},
        {"\x01", "\\x01"},
        {"\x1b", "\\x1b"},
        {"\x7f", "\\x7f"},
        {"\u0085", "\u0085"},
        // White space beyond ASCII: no-break, thin and ideographic spaces.
        {"\u00A0", "\u00A0"},
        {"\u2009", "\u2009"},
        {"\u3000", "\u3000"},
    };
    for (const auto& c : cases) {
        const std::string problem = "--separator cannot be '" + std::string(c.shown) +
                                    "': numbers and batch lines use digits, +, -, e, E, white space and "
                                    "control characters";
        EXPECT_EQ(RunWith({"--separator", c.separator, "-3", "14"}),
                  (RunOutcome{"", "clpower: " + problem + "\n" + usage, kExitUsage}))
            << problem;
    }
}

TEST_F(RunTest, MessagesShowControlBytesEscaped) {
    const std::string usage = std::string(Synopsis()) + "Try 'clpower --help' for more information.\n";
    const struct {
        std::vector<std::string_view> args;
        std::string err;
    } cases[] = {
        {{"-3\x1b[2J", "14"}, "clpower: '-3\\x1b[2J' is not a valid floating point value.\n"},
        {{"-3", "1\t4\r\n"}, "clpower: '1\\t4\\r\\n' is not a valid floating point value.\n"},
        {{"\x7f\x01", "14"}, "clpower: '\\x7f\\x01' is not a valid floating point value.\n"},
        {{"C:\\x1b", "14"}, "clpower: 'C:\\\\x1b' is not a valid floating point value.\n"},
        {{"2,5\u00A0", "14"}, "clpower: '2,5\u00A0' is not a valid floating point value.\n"},
        {{"-3", "14", "\x1b[2J"}, "clpower: unexpected argument '\\x1b[2J'\n" + usage},
        {{"-3", "14", "--step", "\a"},
         "clpower: --step: '\\x07' is not a valid floating point value\n" + usage},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunWith(c.args).err, c.err);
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

TEST_F(RunTest, BatchStopsReadingWhenOutputFails) {
    std::istringstream in("-3\t14\n-3\t14\n");
    std::ostream unwritable(nullptr);
    std::ostringstream err;
    const std::vector<std::string_view> args{"--batch"};
    EXPECT_EQ(cli::Run(args, in, unwritable, err), kExitFailure);
    EXPECT_EQ(err.str(), "clpower: cannot write to standard output\n");
    EXPECT_EQ(in.tellg(), 0);
}

TEST_F(RunTest, InputThatCannotBeReadFails) {
    std::istream unreadable(nullptr);
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string_view> args{"--batch"};
    EXPECT_EQ(cli::Run(args, unreadable, out, err), kExitFailure);
    EXPECT_EQ(err.str(), "clpower: cannot read standard input\n");
}

}  // namespace
}  // namespace vertexcalc::cli
