// SPDX-License-Identifier: MIT
#include "bench/startup/first_paint_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

long long SteadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Watches every paint in the application: a window covered by its children
// gets no paint event of its own.
class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(QWidget& window) : QObject(&window), window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            seen_ = true;
            // The window is painted child by child and then flushed, all
            // within this one expose; a zero timer fires once that is done.
            QTimer::singleShot(0, this, &FirstPaintProbe::Report);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Report() {
        const char* launch = std::getenv(kLaunchTimeVariable);
        const long long launchNs = launch != nullptr ? std::atoll(launch) : 0;
        std::printf("first_paint_ns %lld\n", SteadyNowNs() - launchNs);
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    QWidget& window_;
    bool seen_ = false;
};

}  // namespace

void ReportFirstPaint(QWidget& window) {
    new FirstPaintProbe(window);
}
