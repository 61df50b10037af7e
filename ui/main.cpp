// SPDX-License-Identifier: MIT
#include <cstdio>
#include <cstdlib>

#include "ui/application_shell.h"
#include "ui/main_window.h"

namespace {

bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt's own complaint about a missing display is a plugin error; say plainly
// what is wrong and what works without a display.
bool DisplayMissing() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !HasEnvironment("DISPLAY") && !HasEnvironment("WAYLAND_DISPLAY") &&
           !HasEnvironment("QT_QPA_PLATFORM");
#else
    return false;
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
    if (DisplayMissing()) {
        std::fputs(
            "vertexcalc: there is no display to open the window on (DISPLAY is not set).\n"
            "The command-line tool does the same calculation: clpower -3 14\n",
            stderr);
        return EXIT_FAILURE;
    }
    ApplicationShell app(argc, argv);
    TFormmain window;
    Formmain = &window;
    window.show();
    return app.exec();
}
