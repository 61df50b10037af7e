// SPDX-License-Identifier: MIT
// The calculator's start-up, as in its own entry point, ending at first paint.
#include "bench/startup/first_paint_probe.h"
#include "ui/application_shell.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    ApplicationShell app(argc, argv);
    TFormmain window;
    Formmain = &window;
    ReportFirstPaint(window);
    window.show();
    return app.exec();
}
