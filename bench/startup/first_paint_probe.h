// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The name of the environment variable through which the launcher passes the
// steady-clock time, in nanoseconds, at which it started this process.
inline constexpr char kLaunchTimeVariable[] = "STARTUP_BENCH_LAUNCH_NS";

// Once the window has been painted and put on screen for the first time,
// prints "first_paint_ns <time since launch>" on standard output and ends the
// program with exit code 0.
void ReportFirstPaint(QWidget& window);
