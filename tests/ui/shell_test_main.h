// SPDX-License-Identifier: MIT
#pragma once

#include <QTest>

#include "ui/application_shell.h"

// Runs a Qt Test object inside the program's own application object, so the
// tests see its title, regional settings and error reporter.
#define VERTEXCALC_SHELL_TEST_MAIN(TestObject)  \
    int main(int argc, char* argv[]) {          \
        ApplicationShell app(argc, argv);       \
        TestObject test;                        \
        return QTest::qExec(&test, argc, argv); \
    }
