// SPDX-License-Identifier: MIT
// Runs the installed-to-be binary as a shell would, to check what only the
// real process shows: exit statuses, the standard streams and large inputs.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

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

int ExitStatus(int waitStatus) {
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

// Starts clpower with `arguments` and the given descriptors as its standard
// streams, SIGPIPE ignored or not; returns its process id.
pid_t StartClpower(const std::vector<std::string>& arguments, int in, int out, int err, bool ignoreSigpipe) {
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::signal(SIGPIPE, ignoreSigpipe ? SIG_IGN : SIG_DFL);
        setenv("LC_ALL", "C", 1);
        std::vector<char*> argv{const_cast<char*>(CLPOWER_PATH)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(CLPOWER_PATH, argv.data());
        _exit(127);
    }
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return ExitStatus(status);
}

// What `descriptor` gives up to and with the first newline, or before the end
// of input or `timeout`, whichever comes first.
std::string ReadLineWithin(int descriptor, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    while (!line.ends_with('\n')) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{descriptor, POLLIN, 0};
        char c = 0;
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1 ||
            read(descriptor, &c, 1) != 1) {
            break;
        }
        line += c;
    }
    return line;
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
        return ClpowerRedirected(arguments,
                                 "<'" + in_ + "' >'" + (outputPath.empty() ? out_ : outputPath) + "'");
    }

    // clpower with the shell's `redirections` of its standard input and output.
    ProcessOutcome ClpowerRedirected(const std::string& arguments, const std::string& redirections) const {
        const std::string command =
            "LC_ALL=C '" CLPOWER_PATH "' " + arguments + " " + redirections + " 2>'" + err_ + "'";
        const int status = ExitStatus(std::system(command.c_str()));
        return {ReadFile(out_), ReadFile(err_), status};
    }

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
    EXPECT_EQ(failure.err, "clpower: 'abc' is not a valid floating point value.\n");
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
    EXPECT_EQ(outcome.err, "clpower: cannot write to standard output: No space left on device\n");
}

// A program that writes a line and waits for its answer, as a shell coprocess
// does, once waited for ever: nothing was written until the input ended.
TEST_F(ClpowerProcessTest, CoprocessGetsEachAnswerBeforeSendingMore) {
    int toClpower[2];
    int fromClpower[2];
    ASSERT_EQ(pipe2(toClpower, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(fromClpower, O_CLOEXEC), 0);
    std::signal(SIGPIPE, SIG_IGN);  // a clpower that dies must fail the test, not end it
    const pid_t pid = StartClpower({"--batch"}, toClpower[0], fromClpower[1], STDERR_FILENO, false);
    close(toClpower[0]);
    close(fromClpower[1]);
    const struct {
        std::string line;
        std::string answer;
    } exchanges[] = {
        {"-3\t14\n", "-2.87907869481766\n"},
        {"abc\t14\n", "error\tEConvertError\t'abc' is not a valid floating point value.\n"},
        {"+4\t12\r\n", "4.20168067226891\n"},
    };
    for (const auto& exchange : exchanges) {
        ASSERT_EQ(write(toClpower[1], exchange.line.data(), exchange.line.size()),
                  static_cast<ssize_t>(exchange.line.size()));
        // Far longer than an answer takes; only a clpower that waits for more input runs out of it.
        EXPECT_EQ(ReadLineWithin(fromClpower[0], std::chrono::seconds(20)), exchange.answer);
    }
    close(toClpower[1]);
    EXPECT_EQ(ReadLineWithin(fromClpower[0], std::chrono::seconds(20)), "");
    close(fromClpower[0]);
    EXPECT_EQ(WaitFor(pid), 1);
    std::signal(SIGPIPE, SIG_DFL);
}

// With SIGPIPE ignored, clpower once read all of its input after the reader had gone.
TEST_F(ClpowerProcessTest, FailedWriteStopsTheBatchWithItsReason) {
    std::string input;
    for (int i = 0; i < 100'000; ++i) {
        input += "-3\t14\n";
    }
    std::ofstream(in_, std::ios::binary) << input;
    const int in = open(in_.c_str(), O_RDONLY | O_CLOEXEC);
    const int err = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int output[2];
    ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
    close(output[0]);  // nobody reads
    const pid_t pid = StartClpower({"--batch"}, in, output[1], err, true);
    close(output[1]);
    EXPECT_EQ(WaitFor(pid), 1);
    EXPECT_EQ(ReadFile(err_), "clpower: cannot write to standard output: Broken pipe\n");
    // The child shared the open file, so its offset shows how far it read.
    EXPECT_LT(lseek(in, 0, SEEK_CUR), static_cast<off_t>(input.size()));
    close(in);
    close(err);
}

TEST_F(ClpowerProcessTest, InputThatCannotBeReadFails) {
    const struct {
        std::string redirections;
        std::string err;
    } cases[] = {
        {"</", "clpower: cannot read standard input: Is a directory\n"},
        {"<&-", "clpower: cannot read standard input: Bad file descriptor\n"},
    };
    for (const auto& c : cases) {
        const ProcessOutcome outcome = ClpowerRedirected("--batch", c.redirections + " >'" + out_ + "'");
        EXPECT_EQ(outcome.status, 1) << c.redirections;
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.out, "");
    }
    // Without --batch clpower does not read, so a closed input is no fault.
    EXPECT_EQ(ClpowerRedirected("-3 14", "<&- >'" + out_ + "'").status, 0);
}

TEST_F(ClpowerProcessTest, ClosedOutputFails) {
    const ProcessOutcome outcome = ClpowerRedirected("-3 14", ">&-");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "clpower: cannot write to standard output: Bad file descriptor\n");
}

TEST_F(ClpowerProcessTest, BatchSkipsByteOrderMarkAndEscapesMessages) {
    const ProcessOutcome outcome = Clpower("--batch", "\xEF\xBB\xBF-3\t14\r\n1\t2\t3\r\n\x1b[2J\\\t1\r4\n");
    EXPECT_EQ(outcome.out,
              "-2.87907869481766\n"
              "error\tEConvertError\t'2\\t3' is not a valid floating point value.\n"
              "error\tEConvertError\t'\\x1b[2J\\\\' is not a valid floating point value.\n");
    EXPECT_EQ(outcome.status, 1);
}

TEST_F(ClpowerProcessTest, MessagesToTheTerminalShowControlBytesEscaped) {
    const ProcessOutcome outcome = Clpower("\"$(printf '%s\\033[2J' -3)\" 14");
    EXPECT_EQ(outcome.err, "clpower: '-3\\x1b[2J' is not a valid floating point value.\n");
    EXPECT_EQ(outcome.status, 1);
}

// A file name is shown escaped too: the byte 0x9B, CSI to some terminals, alone.
TEST_F(ClpowerProcessTest, FileNamesWithC1BytesReachedTheTerminalRaw) {
    const ProcessOutcome outcome =
        Clpower("fit --vd 12 --from-fhir \"$(printf 'rx\\233\\342\\200\\256.json')\"");
    EXPECT_TRUE(outcome.err.starts_with("clpower: --from-fhir: cannot read 'rx\\x9b\\u{202e}.json': "))
        << outcome.err;
    EXPECT_EQ(outcome.status, 2);
}

}  // namespace
