// SPDX-License-Identifier: MIT
#include <QScreen>
#include <QTest>
#include <memory>

#include "tests/ui/shell_test_main.h"
#include "ui/main_window.h"
#include "ui/window_placement.h"

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void keptOnScreen_data() {
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("kept");
        const QRect stored(196, 137, 478, 322);
        const QSize minimum(68, 68);
        QTest::newRow("fits") << stored << QRect(0, 0, 1280, 1024) << minimum << stored;
        QTest::newRow("exactly fits") << stored << QRect(196, 137, 478, 322) << minimum << stored;
        QTest::newRow("past the right and bottom")
            << stored << QRect(0, 0, 640, 400) << minimum << QRect(162, 78, 478, 322);
        QTest::newRow("above and left of the area")
            << QRect(-100, -50, 478, 322) << QRect(0, 40, 1280, 984) << minimum << QRect(0, 40, 478, 322);
        // Scale factor 3 on 1280 x 1024 screen pixels.
        QTest::newRow("wider than the area")
            << stored << QRect(0, 0, 427, 341) << minimum << QRect(0, 19, 427, 322);
        QTest::newRow("second screen")
            << QRect(1476, 137, 478, 322) << QRect(1280, 0, 427, 341) << minimum << QRect(1280, 19, 427, 322);
        QTest::newRow("area below the minimum")
            << stored << QRect(10, 20, 50, 50) << minimum << QRect(10, 20, 68, 68);
    }
    void keptOnScreen() {
        QFETCH(QRect, outer);
        QFETCH(QRect, available);
        QFETCH(QSize, minimum);
        QFETCH(QRect, kept);
        QCOMPARE(KeptOnScreen(outer, available, minimum), kept);
    }

    // WindowOffScreenAtLargeScale: at a scale factor of 3 on a 1280 x 1024
    // screen the stored place and size put most of the window off the screen.
    // Run at that scale too; at any scale the window lies on its screen, where
    // it fits at its stored place and outer size.
    void windowOpensOnItsScreen() {
        TFormmain window;
        Formmain = &window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QRect available = window.screen()->availableGeometry();
        const QRect outer = window.frameGeometry();
        // Where the platform reports no frame, the stored size is the client area's.
        const QRect stored(196, 137, 478, 322);
        const QRect storedOuter(stored.topLeft(),
                                outer.size() == window.size() ? QSize(470, 295) : stored.size());
        Formmain = nullptr;
        QVERIFY2(available.contains(outer), qPrintable(QDebug::toString(outer)));
        // Shrunk only as far as the screen makes it.
        QCOMPARE(outer.size(), storedOuter.size().boundedTo(available.size()));
        if (available.contains(storedOuter)) {
            QCOMPARE(outer.topLeft(), storedOuter.topLeft());
        }
    }
};

VERTEXCALC_SHELL_TEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
