// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/run.h"
#include "run_outcome.h"
#include "scoped_locale_environment.h"

namespace vertexcalc::cli {
namespace {

const std::string kNoTab = "error\tusage\tLine has no TAB between SPECTACLE and VD.\n";

class BatchTest : public ::testing::Test {
protected:
    static RunOutcome Batch(const std::string& input) { return RunWith({"--batch"}, input); }

private:
    ScopedLocaleEnvironment environment_{"C"};
};

TEST_F(BatchTest, OneOutputLinePerInputLine) {
    const struct {
        std::string input;
        std::string out;
        int status;
    } cases[] = {
        {"", "", kExitSuccess},
        {"-3\t14\n", "-2.87907869481766\n", kExitSuccess},
        {"-3\t14", "-2.87907869481766\n", kExitSuccess},  // no newline after the last line
        {"-3\t14\r\n+4\t12\r\n", "-2.87907869481766\n4.20168067226891\n", kExitSuccess},
        {"-3\t14\r\r\n", "error\tEConvertError\t'14\\r' is not a valid floating point value.\n",
         kExitFailure},
        {"abc\t14\n-3\t14\n",
         "error\tEConvertError\t'abc' is not a valid floating point value.\n"
         "-2.87907869481766\n",
         kExitFailure},
        {"1e400\t14\n", "error\tEOverflow\tFloating point overflow.\n", kExitFailure},
        {"100\t10\n", "error\tEZeroDivide\tFloating point division by zero.\n", kExitFailure},
        {"\t14\n", "error\tEConvertError\t'' is not a valid floating point value.\n", kExitFailure},
        {"-3\t\n", "error\tEConvertError\t'' is not a valid floating point value.\n", kExitFailure},
        // VD is everything after the first TAB.
        {"1\t2\t3\n", "error\tEConvertError\t'2\\t3' is not a valid floating point value.\n", kExitFailure},
        {"-3 14\n", kNoTab, kExitFailure},
        {"\r\n", kNoTab, kExitFailure},
        // An empty line is a line: it keeps the output in step with the input.
        {"-3\t14\n\n+4\t12\n", "-2.87907869481766\n" + kNoTab + "4.20168067226891\n", kExitFailure},
        {"-3\t14\n\n", "-2.87907869481766\n" + kNoTab, kExitFailure},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Batch(c.input), (RunOutcome{c.out, "", c.status})) << "input: " << c.input;
    }
}

TEST_F(BatchTest, SeparatorAppliesToEveryLine) {
    EXPECT_EQ(RunWith({"--separator", ",", "--batch"}, "2,5\t13,5\n2.5\t14\n-3\t14\n"),
              (RunOutcome{"2,58732212160414\n"
                          "error\tEConvertError\t'2.5' is not a valid floating point value.\n"
                          "-2,87907869481766\n",
                          "", kExitFailure}));
}

// MESSAGE never holds a TAB, CR or LF, so every output line splits the same
// way. It once escaped only those, as linear TSV does, so that ESC, C1 and
// bidi controls in a line reached the terminal.
TEST_F(BatchTest, MessageEscapedOnlyWhatLinearTsvNeeds) {
    const struct {
        std::string input;
        std::string message;
    } cases[] = {
        {"1\t2\t3\n", "'2\\t3'"},
        {"1\t2\r3\n", "'2\\r3'"},
        {"1\t2\r\r\n", "'2\\r'"},
        {"1\t\\t\n", "'\\\\t'"},
        {"a\\b\t14\n", "'a\\\\b'"},
        // As every message: controls, unseen characters and bytes that are no UTF-8.
        {"\x1b[2J\t14\n", "'\\x1b[2J'"},
        {"\x7f\u00A0\t14\n", "'\\x7f\u00A0'"},
        {"\u009b2J\x9b\t14\n", "'\\u{9b}2J\\x9b'"},
        {"-3\u202e\u200b\t14\n", "'-3\\u{202e}\\u{200b}'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Batch(c.input).out,
                  "error\tEConvertError\t" + c.message + " is not a valid floating point value.\n")
            << c.input;
    }
}

// Spreadsheet programs start UTF-8 files with a byte-order mark.
TEST_F(BatchTest, SkipsByteOrderMarkAtTheStartOnly) {
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        std::string input;
        std::string out;
    } cases[] = {
        {bom + "-3\t14\n", "-2.87907869481766\n"},
        {bom + "-3\t14\r\n+4\t12\n", "-2.87907869481766\n4.20168067226891\n"},
        {bom + "\n", kNoTab},
        {bom + bom + "-3\t14\n",
         "error\tEConvertError\t'\\u{feff}-3' is not a valid floating point value.\n"},
        {"-3\t14\n" + bom + "-3\t14\n",
         "-2.87907869481766\nerror\tEConvertError\t'\\u{feff}-3' is not a valid floating point value.\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Batch(c.input).out, c.out) << c.input;
    }
    EXPECT_EQ(Batch(bom), (RunOutcome{"", "", kExitSuccess}));  // an empty file, as saved
}

// With --json the two fields were read in the order the compiler chose, so
// "1e500<TAB>y" failed on 'y' there and on the overflow of 1e500 without it.
TEST_F(BatchTest, JsonReadTheFieldsInAnotherOrder) {
    const struct {
        std::string input;
        std::string kind;
    } cases[] = {
        {"1e500\ty\n", "EOverflow"},           {"x\t1e500\n", "EConvertError"},
        {"x\ty\n", "EConvertError"},  // 'x'
        {"1e500\t1e500\n", "EOverflow"},       {"-1e500\t\n", "EOverflow"},
        {"-5\t-2\t180\t1e500\n", "EOverflow"}, {"1e500\t-2\t999\ty\n", "EOverflow"},
    };
    for (const auto& c : cases) {
        const RunOutcome plain = Batch(c.input);
        EXPECT_TRUE(plain.out.starts_with("error\t" + c.kind + "\t")) << c.input << plain.out;
        for (const std::vector<std::string_view>& args :
             {std::vector<std::string_view>{"--batch", "--json"},
              std::vector<std::string_view>{"--batch", "--json", "--to-spectacle"}}) {
            const RunOutcome json = RunWith(args, c.input);
            EXPECT_NE(json.out.find("\"" + c.kind + "\""), std::string::npos) << c.input << json.out;
        }
    }
    EXPECT_EQ(RunWith({"--batch", "--json"}, "x\ty\n").out.find("'y'"), std::string::npos);
}

// The message was once cut at the first NUL of the quoted text.
TEST_F(BatchTest, MessageKeepsTextAfterNul) {
    const std::string text("1\0002", 3);
    EXPECT_EQ(Batch(text + "\t14\n").out,
              "error\tEConvertError\t'1\\x002' is not a valid floating point value.\n");
}

TEST_F(BatchTest, LinesHaveNoLengthLimit) {
    const std::string zeros(1'000'000, '0');
    EXPECT_EQ(Batch("-3\t" + zeros + "14\n"), (RunOutcome{"-2.87907869481766\n", "", kExitSuccess}));

    const std::string spacedOut = "14" + std::string(1'000'000, ' ') + "x";
    EXPECT_EQ(Batch("-3\t" + spacedOut + "\n").out,
              "error\tEConvertError\t'" + spacedOut + "' is not a valid floating point value.\n");
}

// Digits that overflow the extended range while being read stopped the whole
// process in debug builds instead of failing their line.
TEST_F(BatchTest, MantissaOverflowFailsOnlyItsLine) {
    const std::string ones(5'000, '1');
    EXPECT_EQ(Batch(ones + "\t14\n-3\t14\n").out, "error\tEConvertError\t'" + ones +
                                                      "' is not a valid floating point value.\n"
                                                      "-2.87907869481766\n");
}

}  // namespace
}  // namespace vertexcalc::cli
