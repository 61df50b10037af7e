// SPDX-License-Identifier: MIT
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <memory>

#include "tests/ui/shell_test_main.h"
#include "ui/focus_default_button.h"
#include "ui/main_window.h"

using namespace Qt::StringLiterals;

namespace {

const QString kCaption = u"Calculate vertex distance correction"_s;

// What a reported error box showed.
struct ShownBox {
    int count = 0;
    QString caption;
    QString text;
};

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TFormmain> window_;
    ShownBox shown_;

    QWidget* Control(const QString& name) const {
        auto* control = window_->findChild<QWidget*>(name);
        if (control == nullptr) {
            qFatal("no control %s", qPrintable(name));
        }
        return control;
    }

    // Clicks the focused control with the mouse, as a user would.
    void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Layouts apply a resize through posted events.
    static void SettleLayout() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    static void AnnounceLocaleChange() {
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
    }

    void RecordReportedBoxes() {
        ApplicationShell::Instance().SetErrorBoxPresenter([this](QMessageBox& box) {
            ++shown_.count;
            shown_.caption = box.windowTitle();
            shown_.text = box.text();
        });
    }

private slots:
    void init() {
        shown_ = {};
        RecordReportedBoxes();
        window_ = std::make_unique<TFormmain>();
        Formmain = window_.get();
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    void cleanup() {
        Formmain = nullptr;
        window_.reset();
    }

    void initialState() {
        QCOMPARE(window_->windowTitle(), kCaption);
        QCOMPARE(window_->Editspectaclepower->text(), u"-3"_s);
        QCOMPARE(window_->Editvd->text(), u"14"_s);
        QCOMPARE(window_->MaskEditclpower->text(), QString());
        QCOMPARE(QApplication::focusWidget(), window_->Editspectaclepower);
        QCOMPARE(window_->Editspectaclepower->selectedText(), u"-3"_s);
        QCOMPARE(window_->Buttoncalc->text(), u"Calculate CL power"_s);
        QCOMPARE(window_->BitBtnclose->text(), u"Close"_s);
        // Where the platform reports no frame, the client area is the stored
        // one; otherwise the frame makes up the stored outer size.
        const QSize frame = window_->frameGeometry().size() - window_->size();
        QCOMPARE(window_->size(), frame.isNull() ? QSize(470, 295) : QSize(478, 322) - frame);
        QCOMPARE(window_->palette().color(QPalette::Window), QColor(245, 230, 139));
        QVERIFY(!window_->Buttoncalc->isDefault());
        QVERIFY(!window_->BitBtnclose->isDefault());
    }

    void layout_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Image1") << u"Image1"_s << QRect(72, 192, 57, 57);
        QTest::newRow("Image2") << u"Image2"_s << QRect(32, 24, 81, 49);
        QTest::newRow("Editspectaclepower") << u"Editspectaclepower"_s << QRect(128, 72, 57, 21);
        QTest::newRow("Editvd") << u"Editvd"_s << QRect(256, 72, 65, 21);
        QTest::newRow("Buttoncalc") << u"Buttoncalc"_s << QRect(168, 128, 137, 25);
        QTest::newRow("MaskEditclpower") << u"MaskEditclpower"_s << QRect(160, 216, 120, 24);
        QTest::newRow("BitBtnclose") << u"BitBtnclose"_s << QRect(320, 208, 97, 41);
        // Labels size themselves to their captions; the text height is 13.
        QTest::newRow("Labelspectaclepower") << u"Labelspectaclepower"_s << QRect(128, 48, -1, 13);
        QTest::newRow("Labelvd") << u"Labelvd"_s << QRect(248, 48, -1, 13);
        QTest::newRow("Labelclpower") << u"Labelclpower"_s << QRect(176, 200, -1, 13);
    }
    void layout() {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        const QWidget* widget = Control(control);
        const QRect placed(widget->mapTo(window_.get(), QPoint(0, 0)), widget->size());
        QCOMPARE(placed.topLeft(), geometry.topLeft());
        QCOMPARE(placed.height(), geometry.height());
        if (geometry.width() >= 0) {
            QCOMPARE(placed.width(), geometry.width());
        }
    }

    void fonts() {
        QCOMPARE(window_->font().family(), u"DejaVu Sans"_s);
        QCOMPARE(window_->font().pixelSize(), 11);
        QCOMPARE(window_->fontMetrics().height(), 13);
        QCOMPARE(QFontInfo(window_->Labelvd->font()).family(), u"DejaVu Sans"_s);
        QCOMPARE(window_->MaskEditclpower->font().pixelSize(), 13);
        QCOMPARE(QFontInfo(window_->MaskEditclpower->font()).family(), u"DejaVu Sans"_s);
    }

    // The drawings come from the compiled-in resources and leave the window's
    // colour around them.
    void picturesDrawnOnBackground_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QPoint>("inside");
        QTest::newRow("contact lens") << u"Image1"_s << QPoint(28, 28);
        QTest::newRow("spectacles") << u"Image2"_s << QPoint(20, 31);
    }
    void picturesDrawnOnBackground() {
        QFETCH(QString, picture);
        QFETCH(QPoint, inside);
        const QImage drawn = window_->grab(Control(picture)->geometry()).toImage();
        QCOMPARE(drawn.pixelColor(0, 0), QColor(245, 230, 139));
        QVERIFY(drawn.pixelColor(inside * drawn.devicePixelRatio()) != QColor(245, 230, 139));
    }

    // Run at 200 % too: the window must then really be drawn with twice the
    // pixels, not shrunk back to the stored ones.
    void drawnAtScaleFactor() {
        const double factor = qEnvironmentVariable("QT_SCALE_FACTOR", u"1"_s).toDouble();
        QCOMPARE(window_->grab().size(), window_->size() * factor);
    }

    // A control put on the window past the list would go unnamed, unplaced and
    // unannounced.
    void controlsListsEveryControlInOrder() {
        const QList<QWidget*>& controls = window_->Controls();
        QCOMPARE(controls.size(), 10);
        QCOMPARE(controls.first()->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly),
                 controls);
    }

    void everyControlShownWhole() {
        SettleLayout();
        for (const QWidget* control : window_->Controls()) {
            QVERIFY2(control->visibleRegion() == QRegion(control->rect()), qPrintable(control->objectName()));
        }
    }

    // In a window too small for its controls, the keyboard scrolls each
    // control it reaches fully into view.
    void focusScrollsControlIntoView_data() {
        QTest::addColumn<int>("keyInField");
        QTest::addColumn<int>("keyOnButton");
        QTest::newRow("Tab") << int{Qt::Key_Tab} << int{Qt::Key_Tab};
        QTest::newRow("Shift+Tab") << int{Qt::Key_Backtab} << int{Qt::Key_Backtab};
        QTest::newRow("Right on buttons") << int{Qt::Key_Tab} << int{Qt::Key_Right};
        QTest::newRow("Up on buttons") << int{Qt::Key_Backtab} << int{Qt::Key_Up};
    }
    void focusScrollsControlIntoView() {
        QFETCH(int, keyInField);
        QFETCH(int, keyOnButton);
        window_->resize(200, 120);
        SettleLayout();
        QSet<QString> reached;
        for (int step = 0; step < 10; ++step) {
            QWidget* focused = QApplication::focusWidget();
            const bool onButton = qobject_cast<QPushButton*>(focused) != nullptr;
            QTest::keyClick(focused, Qt::Key(onButton ? keyOnButton : keyInField));
            SettleLayout();
            focused = QApplication::focusWidget();
            reached.insert(focused->objectName());
            QVERIFY2(focused->visibleRegion() == QRegion(focused->rect()), qPrintable(focused->objectName()));
        }
        QCOMPARE(reached.size(), 5);
    }

    // The classic edit control's default limit: a longer text is cut there.
    void fieldsHoldAtMost32767Characters() {
        for (QLineEdit* field : {window_->Editspectaclepower, window_->Editvd, window_->MaskEditclpower}) {
            field->setText(QString(100'000, u'1'));
            QCOMPARE(field->text(), QString(32'767, u'1'));
        }
    }

    // FieldsWithoutLengthLimit: a pasted 10 MB text froze the window for two
    // minutes, the field and the box laying out all of it. The benchmark
    // bench/paste measures the answer; the limit here only allows for noise.
    void hugePasteAnswersPromptly() {
        ApplicationShell::Instance().SetErrorBoxPresenter([this](QMessageBox& box) {
            box.show();
            box.repaint();
            ++shown_.count;
            shown_.text = box.text();
        });
        QGuiApplication::clipboard()->setText(QString(10 << 20, u'x'));
        QElapsedTimer clock;
        clock.start();
        QTest::keySequence(window_->Editspectaclepower, QKeySequence::Paste);
        QCoreApplication::processEvents();
        Click(window_->Buttoncalc);
        QCoreApplication::processEvents();
        const qint64 milliseconds = clock.elapsed();
        QCOMPARE(window_->Editspectaclepower->text(), QString(32'767, u'x'));
        QCOMPARE(shown_.count, 1);
        QCOMPARE(shown_.text, u"'\u2068"_s + QString(99, u'x') + u"\u200B\u2026"_s + QString(22, u'x') +
                                  u"\u2069' is not a valid floating point value."_s);
        QVERIFY2(milliseconds < 5'000, qPrintable(u"%1 ms"_s.arg(milliseconds)));
    }

    void clickShowsContactLensPower() {
        Click(window_->Buttoncalc);
        QCOMPARE(window_->MaskEditclpower->text(), u"-2.87907869481766"_s);
        QCOMPARE(QApplication::focusWidget(), window_->Buttoncalc);
        Click(window_->Buttoncalc);
        QCOMPARE(window_->MaskEditclpower->text(), u"-2.87907869481766"_s);
        QCOMPARE(shown_.count, 0);
    }

    void userTextInResultKeptUntilNextSuccess() {
        window_->MaskEditclpower->setFocus();
        QTest::keyClicks(window_->MaskEditclpower, u"typed"_s);
        window_->Editvd->setText(u"x"_s);
        Click(window_->Buttoncalc);
        QCOMPARE(shown_.count, 1);
        QCOMPARE(window_->MaskEditclpower->text(), u"typed"_s);
        window_->Editvd->setText(u"14"_s);
        Click(window_->Buttoncalc);
        QCOMPARE(window_->MaskEditclpower->text(), u"-2.87907869481766"_s);
    }

    void errorLeavesFieldsAsTheyWere_data() {
        QTest::addColumn<QString>("spectaclePower");
        QTest::addColumn<QString>("vertexDistance");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number")
            << u"abc"_s << u"14"_s << u"'\u2068abc\u2069' is not a valid floating point value."_s;
        QTest::newRow("markup") << u"<b>x</b>"_s << u"14"_s
                                << u"'\u2068<b>x</b>\u2069' is not a valid floating point value."_s;
        // Shown as the calculation wrote them, not escaped.
        QTest::newRow("control characters")
            << u"1\t\x1b"_s << u"14"_s << u"'\u20681\t\x1b\u2069' is not a valid floating point value."_s;
        QTest::newRow("overflow") << u"1e400"_s << u"14"_s << u"Floating point overflow."_s;
        QTest::newRow("division by zero") << u"25"_s << u"40"_s << u"Floating point division by zero."_s;
    }
    void errorLeavesFieldsAsTheyWere() {
        QFETCH(QString, spectaclePower);
        QFETCH(QString, vertexDistance);
        QFETCH(QString, message);
        Click(window_->Buttoncalc);
        window_->Editspectaclepower->setText(spectaclePower);
        window_->Editvd->setText(vertexDistance);
        Click(window_->Buttoncalc);
        QCOMPARE(shown_.count, 1);
        QCOMPARE(shown_.caption, QCoreApplication::applicationName());
        QCOMPARE(shown_.text, message);
        QCOMPARE(window_->Editspectaclepower->text(), spectaclePower);
        QCOMPARE(window_->Editvd->text(), vertexDistance);
        QCOMPARE(window_->MaskEditclpower->text(), u"-2.87907869481766"_s);
    }

    // The real modal box: it must come up modal over the window, and closing it
    // must hand the focus back to the button that was clicked.
    void focusReturnsAfterErrorBox() {
        ApplicationShell::Instance().SetErrorBoxPresenter([](QMessageBox& box) { box.exec(); });
        bool seen = false;
        QTimer::singleShot(0, window_.get(), [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            seen = true;
            QCOMPARE(box->text(), u"'\u2068x\u2069' is not a valid floating point value."_s);
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        window_->Editvd->setText(u"x"_s);
        Click(window_->Buttoncalc);
        QVERIFY(seen);
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QTRY_COMPARE(QApplication::focusWidget(), window_->Buttoncalc);
        QCOMPARE(window_->Editvd->text(), u"x"_s);
    }

    void enterAndEscapeInFieldsDoNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        for (const QString& field : {u"Editspectaclepower"_s, u"Editvd"_s, u"MaskEditclpower"_s}) {
            QTest::addRow("%s Return", qPrintable(field)) << field << int{Qt::Key_Return};
            QTest::addRow("%s Enter", qPrintable(field)) << field << int{Qt::Key_Enter};
            QTest::addRow("%s Escape", qPrintable(field)) << field << int{Qt::Key_Escape};
        }
    }
    void enterAndEscapeInFieldsDoNothing() {
        QFETCH(QString, field);
        QFETCH(int, key);
        QWidget* edit = Control(field);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(window_->MaskEditclpower->text(), QString());
        QVERIFY(window_->isVisible());
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    void keysOnButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("clicks");
        const int none = Qt::NoModifier;
        for (const QString& button : {u"Buttoncalc"_s, u"BitBtnclose"_s}) {
            QTest::addRow("%s Return", qPrintable(button)) << button << int{Qt::Key_Return} << none << true;
            QTest::addRow("%s keypad Enter", qPrintable(button))
                << button << int{Qt::Key_Enter} << int{Qt::KeypadModifier} << true;
            QTest::addRow("%s Space", qPrintable(button)) << button << int{Qt::Key_Space} << none << true;
            QTest::addRow("%s Shift+Return", qPrintable(button))
                << button << int{Qt::Key_Return} << int{Qt::ShiftModifier} << false;
            QTest::addRow("%s Ctrl+Return", qPrintable(button))
                << button << int{Qt::Key_Return} << int{Qt::ControlModifier} << false;
            QTest::addRow("%s Escape", qPrintable(button)) << button << int{Qt::Key_Escape} << none << false;
        }
    }
    void keysOnButtons() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, clicks);
        auto* pushButton = qobject_cast<QPushButton*>(Control(button));
        int clicked = 0;
        connect(pushButton, &QPushButton::clicked, this, [&clicked] { ++clicked; });
        pushButton->setFocus(Qt::TabFocusReason);
        QVERIFY(pushButton->isDefault());
        QTest::keyClick(pushButton, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicked, clicks ? 1 : 0);
        const bool calculated = clicks && button == u"Buttoncalc"_s;
        QCOMPARE(window_->MaskEditclpower->text(), calculated ? u"-2.87907869481766"_s : QString());
        const bool closed = clicks && button == u"BitBtnclose"_s;
        QCOMPARE(window_->isVisible(), !closed);
    }

    void tabOrderWraps_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("focusOrder");
        QTest::newRow("Tab") << int{Qt::Key_Tab}
                             << QStringList{u"Editvd"_s,      u"Buttoncalc"_s,         u"MaskEditclpower"_s,
                                            u"BitBtnclose"_s, u"Editspectaclepower"_s, u"Editvd"_s};
        QTest::newRow("Shift+Tab") << int{Qt::Key_Backtab}
                                   << QStringList{u"BitBtnclose"_s,        u"MaskEditclpower"_s,
                                                  u"Buttoncalc"_s,         u"Editvd"_s,
                                                  u"Editspectaclepower"_s, u"BitBtnclose"_s};
    }
    void tabOrderWraps() {
        QFETCH(int, key);
        QFETCH(QStringList, focusOrder);
        window_->MaskEditclpower->setText(u"1.5"_s);
        for (const QString& expected : focusOrder) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QCOMPARE(QApplication::focusWidget()->objectName(), expected);
            // A field entered from the keyboard has its whole text selected.
            if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
                QCOMPARE(field->selectedText(), field->text());
            }
        }
    }

    void arrowsOnButtonsMoveFocus_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focused");
        QTest::newRow("Buttoncalc Right") << u"Buttoncalc"_s << int{Qt::Key_Right} << u"MaskEditclpower"_s;
        QTest::newRow("Buttoncalc Down") << u"Buttoncalc"_s << int{Qt::Key_Down} << u"MaskEditclpower"_s;
        QTest::newRow("Buttoncalc Left") << u"Buttoncalc"_s << int{Qt::Key_Left} << u"Editvd"_s;
        QTest::newRow("Buttoncalc Up") << u"Buttoncalc"_s << int{Qt::Key_Up} << u"Editvd"_s;
        QTest::newRow("BitBtnclose Right wraps")
            << u"BitBtnclose"_s << int{Qt::Key_Right} << u"Editspectaclepower"_s;
        QTest::newRow("BitBtnclose Down wraps")
            << u"BitBtnclose"_s << int{Qt::Key_Down} << u"Editspectaclepower"_s;
        QTest::newRow("BitBtnclose Left") << u"BitBtnclose"_s << int{Qt::Key_Left} << u"MaskEditclpower"_s;
        QTest::newRow("BitBtnclose Up") << u"BitBtnclose"_s << int{Qt::Key_Up} << u"MaskEditclpower"_s;
    }
    void arrowsOnButtonsMoveFocus() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QString, focused);
        QWidget* start = Control(button);
        start->setFocus(Qt::TabFocusReason);
        QTest::keyClick(start, Qt::Key(key));
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        QVERIFY(!qobject_cast<QPushButton*>(start)->isDefault());
    }

    void arrowsInFieldsMoveCaret() {
        window_->Editvd->setFocus(Qt::TabFocusReason);
        window_->Editvd->setCursorPosition(0);
        QTest::keyClick(window_->Editvd, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), window_->Editvd);
        QCOMPARE(window_->Editvd->cursorPosition(), 1);
    }

    void mouseClickFocusesButton() {
        Click(window_->BitBtnclose);
        QVERIFY(!window_->isVisible());
        QCOMPARE(window_->BitBtnclose->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(window_->Buttoncalc->focusPolicy(), Qt::StrongFocus);
    }

    void scrollBarsFollowClientSize_data() {
        QTest::addColumn<QSize>("clientSize");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("stored size") << QSize(470, 295) << false << false;
        QTest::newRow("exactly the content") << QSize(417, 249) << false << false;
        QTest::newRow("one pixel narrow") << QSize(416, 295) << true << false;
        QTest::newRow("one pixel low") << QSize(470, 248) << false << true;
        QTest::newRow("both") << QSize(300, 200) << true << true;
        QTest::newRow("maximized") << QSize(1000, 700) << false << false;
    }
    void scrollBarsFollowClientSize() {
        QFETCH(QSize, clientSize);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        auto* scrollArea = window_->findChild<QScrollArea*>();
        // From a size with both bars to the one under test: bars must come and go.
        window_->resize(300, 200);
        SettleLayout();
        window_->resize(clientSize);
        SettleLayout();
        QCOMPARE(window_->size(), clientSize);
        QCOMPARE(scrollArea->horizontalScrollBar()->isVisible(), horizontal);
        QCOMPARE(scrollArea->verticalScrollBar()->isVisible(), vertical);
        // The controls stay where they were drawn, whatever the size.
        if (!horizontal && !vertical) {
            QCOMPARE(window_->Buttoncalc->mapTo(window_.get(), QPoint(0, 0)), QPoint(168, 128));
            QCOMPARE(window_->BitBtnclose->mapTo(window_.get(), QPoint(0, 0)), QPoint(320, 208));
        }
    }

    void localeChangeTakesEffectAtNextCalculation() {
        QLocale regional(QLocale::English, QLocale::UnitedStates);
        ApplicationShell::Instance().SetRegionalSettings([&regional] { return regional; });
        window_->Editspectaclepower->setText(u"2,5"_s);
        window_->Editvd->setText(u"13,5"_s);
        regional = QLocale(QLocale::German, QLocale::Germany);
        AnnounceLocaleChange();
        QCOMPARE(window_->Editspectaclepower->text(), u"2,5"_s);
        Click(window_->Buttoncalc);
        QCOMPARE(shown_.count, 0);
        QCOMPARE(window_->MaskEditclpower->text(), u"2,58732212160414"_s);

        regional = QLocale(QLocale::English, QLocale::UnitedStates);
        AnnounceLocaleChange();
        QCOMPARE(window_->MaskEditclpower->text(), u"2,58732212160414"_s);
        Click(window_->Buttoncalc);
        QCOMPARE(shown_.text, u"'\u20682,5\u2069' is not a valid floating point value."_s);
        ApplicationShell::Instance().SetRegionalSettings(&QLocale::system);
    }

    void captionUnaffectedByTitle() {
        QVERIFY(!QCoreApplication::applicationName().isEmpty());
        QCOMPARE(window_->windowTitle(), kCaption);
        QCOMPARE(window_->windowHandle()->title(), kCaption);
    }

    void closeEndsEventLoopWithZero() {
        QTimer::singleShot(0, window_->BitBtnclose, &QPushButton::click);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!window_->isVisible());
    }
};

VERTEXCALC_SHELL_TEST_MAIN(WindowTest)
#include "window_test.moc"
