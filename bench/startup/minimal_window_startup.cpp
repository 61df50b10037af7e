// SPDX-License-Identifier: MIT
// The baseline: the smallest Qt Widgets window, one line edit.
#include <QApplication>
#include <QLineEdit>

#include "bench/startup/first_paint_probe.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLineEdit edit;
    ReportFirstPaint(edit);
    edit.show();
    return app.exec();
}
