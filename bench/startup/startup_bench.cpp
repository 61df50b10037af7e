// SPDX-License-Identifier: MIT
// Time from process start to the first painted window, and the peak resident
// memory until then, of the calculator against a minimal Qt Widgets window.
// Each iteration launches the program afresh.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "bench/startup/first_paint_probe.h"

extern char** environ;

namespace {

struct Launch {
    double firstPaintSeconds;
    long peakRssKib;
};

std::string ReadAll(int fd) {
    std::string text;
    char buffer[256];
    ssize_t count = 0;
    while ((count = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

Launch LaunchUntilFirstPaint(const char* program) {
    int output[2];
    if (pipe(output) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);

    const auto launchNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    setenv(kLaunchTimeVariable, std::to_string(launchNs).c_str(), 1);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        throw std::runtime_error(std::string("cannot start ") + program);
    }
    const std::string report = ReadAll(output[0]);
    close(output[0]);

    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    long long firstPaintNs = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(report.c_str(), "first_paint_ns %lld", &firstPaintNs) != 1) {
        throw std::runtime_error(std::string(program) + " did not report its first paint");
    }
    return {static_cast<double>(firstPaintNs) * 1e-9, usage.ru_maxrss};
}

void BM_Startup(benchmark::State& state, const char* program) {
    long peakRssKib = 0;
    for (auto _ : state) {
        try {
            const Launch launch = LaunchUntilFirstPaint(program);
            state.SetIterationTime(launch.firstPaintSeconds);
            peakRssKib = launch.peakRssKib;
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    state.counters["peak_rss_kib"] = static_cast<double>(peakRssKib);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Startup, vertexcalc, VERTEXCALC_STARTUP_PROGRAM)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Startup, minimal_window, MINIMAL_WINDOW_STARTUP_PROGRAM)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
