// SPDX-License-Identifier: MIT
// How the window answers a huge paste. PasteThenClickToErrorBox: the text goes
// through the clipboard into the spectacle power field with Ctrl+V, the window
// settles, a click on "Calculate CL power" brings up the error box, and the box
// is painted; wall time, as the user waits it. IdleAfterPaste: what the waiting
// window then costs. Runs on the offscreen platform unless QT_QPA_PLATFORM
// names another.
#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "ui/application_shell.h"
#include "ui/focus_default_button.h"
#include "ui/main_window.h"

namespace {

// The window, shown, with a text of the given length in the clipboard: not a
// number, and one long word, with nowhere to wrap it.
class PastingWindow {
public:
    explicit PastingWindow(qsizetype textLength) {
        QGuiApplication::clipboard()->setText(QString(textLength, u'x'));
        Formmain = &window_;
        window_.show();
        // Active, as under the user's hands: only then does the caret blink.
        window_.activateWindow();
        shown_ = QTest::qWaitForWindowActive(&window_);
    }
    ~PastingWindow() { Formmain = nullptr; }

    bool Shown() const { return shown_; }
    TFormmain& Window() { return window_; }

    // Ctrl+V over the whole text of the spectacle power field, then what the
    // window does with it, painting included.
    void Paste() {
        window_.Editspectaclepower->setFocus();
        window_.Editspectaclepower->selectAll();
        QTest::keySequence(window_.Editspectaclepower, QKeySequence::Paste);
        QCoreApplication::processEvents();
    }

private:
    TFormmain window_;
    bool shown_ = false;
};

void PasteThenClickToErrorBox(benchmark::State& state) {
    PastingWindow pasting(state.range(0));
    if (!pasting.Shown()) {
        state.SkipWithError("the window never showed");
        return;
    }
    int boxes = 0;
    ApplicationShell::Instance().SetErrorBoxPresenter([&boxes](QMessageBox& box) {
        box.show();
        box.repaint();
        ++boxes;
    });
    for (auto _ : state) {
        pasting.Paste();
        QTest::mouseClick(pasting.Window().Buttoncalc, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    if (boxes != state.iterations()) {
        state.SkipWithError("a click showed no error box");
    }
    state.counters["field"] = static_cast<double>(pasting.Window().Editspectaclepower->text().size());
}
BENCHMARK(PasteThenClickToErrorBox)
    ->Arg(1 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The processor time the window takes while it waits after a paste, per
// second: the caret blinks in the field, and each blink draws the line again.
void IdleAfterPaste(benchmark::State& state) {
    PastingWindow pasting(state.range(0));
    if (!pasting.Shown()) {
        state.SkipWithError("the window never showed");
        return;
    }
    pasting.Paste();
    for (auto _ : state) {
        QTest::qWait(1'000);
    }
}
BENCHMARK(IdleAfterPaste)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ApplicationShell app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
