// SPDX-License-Identifier: MIT
// Runs the installed-to-be binary as a shell would, to check what only the
// real process shows: exit statuses, the standard streams and large inputs.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

struct ProcessOutcome {
    std::string out;
    std::string err;
    int status = -1;
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class ClpowerProcessTest : public ::testing::Test {
protected:
    ~ClpowerProcessTest() override {
        for (const std::string* path : {&in_, &out_, &err_}) {
            std::remove(path->c_str());
        }
    }

    // `arguments` and `outputPath` are pasted into a shell command as they are.
    ProcessOutcome Clpower(const std::string& arguments, const std::string& input = "",
                           const std::string& outputPath = "") const {
        std::ofstream(in_, std::ios::binary) << input;  // closed, so complete, before the run
        const std::string command = "LC_ALL=C '" CLPOWER_PATH "' " + arguments + " <'" + in_ + "' >'" +
                                    (outputPath.empty() ? out_ : outputPath) + "' 2>'" + err_ + "'";
        const int result = std::system(command.c_str());
        const int status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
        return {ReadFile(out_), ReadFile(err_), status};
    }

private:
    const std::string prefix_ = ::testing::TempDir() + "clpower_" + std::to_string(getpid()) + "_";
    const std::string in_ = prefix_ + "in";
    const std::string out_ = prefix_ + "out";
    const std::string err_ = prefix_ + "err";
};

TEST_F(ClpowerProcessTest, ExitStatusTellsSuccessFailureAndBadUsage) {
    const struct {
        std::string arguments;
        int status;
    } cases[] = {
        {"-3 14", 0},
        {"--version", 0},
        {"1e400 14", 1},
        {"100 10", 1},
        {"-3", 2},
        {"--bogus -3 14", 2},
        {"--to-spectacle -100 10", 1},
        {"-3 14 --cyl -1 --axis 200", 2},
        {"-3 14 --step 0", 2},
        {"--table -10 10 0.25 12", 0},
        {"--table 95 105 5 10", 1},  // one row fails at the pole
        {"--table 0 1e9 1 12", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Clpower(c.arguments).status, c.status) << c.arguments;
    }
}

TEST_F(ClpowerProcessTest, ResultToStandardOutputErrorToStandardError) {
    const ProcessOutcome result = Clpower("-3 14");
    EXPECT_EQ(result.out, "-2.87907869481766\n");
    EXPECT_EQ(result.err, "");

    const ProcessOutcome failure = Clpower("abc 14");
    EXPECT_EQ(failure.out, "");
    EXPECT_EQ(failure.err, "'abc' is not a valid floating point value.\n");
}

TEST_F(ClpowerProcessTest, LargeBatchComesOutWholeAndInOrder) {
    const struct {
        std::string line;
        std::string result;
    } mix[] = {
        {"-3\t14", "-2.87907869481766"},
        {"+4\t12\r", "4.20168067226891"},
        {"-10\t12", "-8.92857142857143"},
        {"0.00001\t14", "1.00000014000002E-5"},
        {"abc\t14", "error\tEConvertError\t'abc' is not a valid floating point value."},
    };
    constexpr int kLines = 100'000;
    for (const bool withFailures : {false, true}) {
        const std::size_t kinds = withFailures ? std::size(mix) : std::size(mix) - 1;
        std::string input;
        std::string expected;
        for (int i = 0; i < kLines; ++i) {
            const auto& row = mix[static_cast<std::size_t>(i) % kinds];
            input += row.line + "\n";
            expected += row.result + "\n";
        }
        const ProcessOutcome outcome = Clpower("--batch", input);
        EXPECT_EQ(outcome.status, withFailures ? 1 : 0);
        EXPECT_TRUE(outcome.out == expected) << "output differs from the expected " << kLines << " lines";
        EXPECT_EQ(outcome.err, "");
    }
}

TEST_F(ClpowerProcessTest, FullDiskFails) {
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    const ProcessOutcome outcome = Clpower("--batch", "-3\t14\n", "/dev/full");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "clpower: cannot write to standard output\n");
}

}  // namespace
