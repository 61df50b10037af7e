// SPDX-License-Identifier: MIT
#include "cli/run.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <streambuf>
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
        {{"--separator", "\xD9", "-3", "14"}, "--separator takes exactly one character, not '\\xd9'"},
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

// Every character that numbers, batch lines or outputs use, or that cannot be
// told apart from a number, is refused as the separator and named by its code
// point: shown raw, U+202E would reorder the terminal line.
TEST_F(RunTest, SeparatorThatNumbersOrOutputsUseIsBadUsage) {
    const std::string usage = std::string(Synopsis()) + "Try 'clpower --help' for more information.\n";
    const struct {
        std::string_view separator;
        std::string_view shown;
    } cases[] = {
        // What numbers use.
        {"0", "U+0030"},
        {"9", "U+0039"},
        {"+", "U+002B"},
        {"-", "U+002D"},
        {"e", "U+0065"},
        {"E", "U+0045"},
        // What outputs write beside numbers: "\u22124.75 \u00D7 010", "+1.50 DS", "7.80 mm".
        {"\u2212", "U+2212"},
        {"\u00D7", "U+00D7"},
        {"x", "U+0078"},
        {"X", "U+0058"},
        {"d", "U+0064"},
        {"S", "U+0053"},
        {"m", "U+006D"},
        // What separates the parts of a prescription: "-4.75/-1.75*180", "7.80/7.65@180", "x 90\u00B0".
        {"/", "U+002F"},
        {"@", "U+0040"},
        {"*", "U+002A"},
        {"\u00B0", "U+00B0"},
        // Cc: TAB and LF also split batch lines.
        {"\t", "U+0009"},
        {"\n", "U+000A"},
        {"\x1b", "U+001B"},
        {"\x7f", "U+007F"},
        {"\u0085", "U+0085"},
        // Cf: unseen, or reordering the line.
        {"\u200B", "U+200B"},
        {"\u202E", "U+202E"},
        // Mn, Mc, Me: joined to the character before.
        {"\u0301", "U+0301"},
        {"\u0903", "U+0903"},
        {"\u20DD", "U+20DD"},
        // Nd beyond ASCII: ARABIC-INDIC DIGIT THREE, MATHEMATICAL BOLD DIGIT ZERO.
        {"\u0663", "U+0663"},
        {"\U0001D7CE", "U+1D7CE"},
        // Zs, Zl, Zp.
        {" ", "U+0020"},
        {"\u00A0", "U+00A0"},
        {"\u3000", "U+3000"},
        {"\u2028", "U+2028"},
        {"\u2029", "U+2029"},
    };
    for (const auto& c : cases) {
        const std::string problem = "--separator cannot be " + std::string(c.shown) +
                                    ": numbers and outputs use +, -, e, E, \u2212, \u00D7, x, D, S and m "
                                    "(either case), prescriptions "
                                    "/, @, * and \u00B0, and digits, spaces, controls, format characters and "
                                    "marks (Unicode Nd, Zs, Zl, "
                                    "Zp, Cc, Cf, Cs, Mn, Mc, Me) are refused too";
        EXPECT_EQ(RunWith({"--separator", c.separator, "-3", "14"}),
                  (RunOutcome{"", "clpower: " + problem + "\n" + usage, kExitUsage}))
            << c.shown;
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

// Running out of memory ended in std::terminate, with no message at all.
TEST_F(RunTest, RunningOutOfMemoryIsReported) {
    // A stream whose every write fails for want of memory, as an allocation would.
    struct ExhaustedBuffer : std::streambuf {
        int_type overflow(int_type) override { throw std::bad_alloc(); }
    } exhausted;
    std::istringstream in;
    std::ostream out(&exhausted);
    out.exceptions(std::ios::badbit);
    std::ostringstream err;
    const std::vector<std::string_view> args{"-3", "14"};
    EXPECT_EQ(cli::Run(args, in, out, err), kExitFailure);
    EXPECT_EQ(err.str(), "clpower: out of memory\n");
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
