// SPDX-License-Identifier: MIT
// How long the window takes to answer a huge paste: the text goes through the
// clipboard into the spectacle power field with Ctrl+V, the window settles,
// a click on "Calculate CL power" brings up the error box, and the box is
// painted. Wall time, as the user waits it. Runs on the offscreen platform
// unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "ui/application_shell.h"
#include "ui/focus_default_button.h"
#include "ui/main.h"

namespace {

void PasteThenClickToErrorBox(benchmark::State& state) {
    // Not a number, and one long word: nothing to wrap it at.
    QGuiApplication::clipboard()->setText(QString(state.range(0), u'x'));
    TFormmain window;
    Formmain = &window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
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
        window.Editspectaclepower->setFocus();
        window.Editspectaclepower->selectAll();
        QTest::keySequence(window.Editspectaclepower, QKeySequence::Paste);
        QCoreApplication::processEvents();
        QTest::mouseClick(window.Buttoncalc, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    if (boxes != state.iterations()) {
        state.SkipWithError("a click showed no error box");
    }
    state.counters["field"] = static_cast<double>(window.Editspectaclepower->text().size());
    Formmain = nullptr;
}
BENCHMARK(PasteThenClickToErrorBox)
    ->Arg(1 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
