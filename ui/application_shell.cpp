// SPDX-License-Identifier: MIT
#include "ui/application_shell.h"

#include <QIcon>
#include <QPointer>

#include "calc/numbers/calc_error.h"
#include "calc/optics/vertex_conversion.h"
#include "ui/application_title.h"
#include "ui/error_box.h"
#include "ui/regional_separator.h"

ApplicationShell::ApplicationShell(int& argc, char** argv)
    : QApplication(argc, argv),
      regionalSettings_(&QLocale::system),
      errorBoxPresenter_([](QMessageBox& box) { box.exec(); }) {
    Q_INIT_RESOURCE(vertexcalc);
    ReadRegionalSettings();
    // Only the application name: a display name would be appended to every
    // window caption on X11.
    setApplicationName(ApplicationTitle(applicationFilePath()));
    setWindowIcon(QIcon(QStringLiteral(":/vertexcalc/MAINICON.svg")));
    // Lets Wayland desktops match the window to its desktop entry and icon.
    setDesktopFileName(QStringLiteral("org.vertexcalc.VertexCalc"));
}

ApplicationShell& ApplicationShell::Instance() {
    return *static_cast<ApplicationShell*>(QCoreApplication::instance());
}

void ApplicationShell::ReportError(const std::exception& error) {
    const QPointer<QWidget> active = activeWindow();
    // A calculation error's message is its whole text, even where the user's
    // text had a NUL in it; what() would stop there.
    const auto* calcError = dynamic_cast<const vertexcalc::CalcError*>(&error);
    const auto box =
        MakeErrorBox(active, applicationName(), calcError != nullptr ? calcError->Message() : error.what());
    errorBoxPresenter_(*box);
    // Without a window manager nothing hands activation back to the window the
    // box was over; that window still knows its focused control.
    if (active != nullptr) {
        active->activateWindow();
    }
}

void ApplicationShell::SetRegionalSettings(RegionalSettings source) {
    regionalSettings_ = std::move(source);
    ReadRegionalSettings();
}

void ApplicationShell::SetErrorBoxPresenter(ErrorBoxPresenter presenter) {
    errorBoxPresenter_ = std::move(presenter);
}

bool ApplicationShell::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        ReadRegionalSettings();
    }
    return QApplication::event(event);
}

void ApplicationShell::ReadRegionalSettings() {
    decimalSeparator_ = RegionalDecimalSeparatorFrom(regionalSettings_().decimalPoint());
}
