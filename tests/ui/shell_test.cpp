// SPDX-License-Identifier: MIT
#include <QAbstractButton>
#include <QClipboard>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <stdexcept>

#include "calc/numbers/calc_error.h"
#include "tests/ui/shell_test_main.h"
#include "ui/application_title.h"
#include "ui/error_box.h"
#include "ui/regional_separator.h"

using namespace Qt::StringLiterals;

namespace {

// Text written with "\n" as the platform writes it.
QString WithPlatformLineEnds(QString text) {
#ifdef Q_OS_WIN
    text.replace(u"\n"_s, u"\r\n"_s);
#endif
    return text;
}

// What a shortened message shows in the place of what it leaves out: a zero
// width space, so that a line may end before the ellipsis, and the ellipsis.
const QString kEllipsis = u"\u200B\u2026"_s;

// The box as a user sees it: shown, active, OK holding the focus.
std::unique_ptr<QMessageBox> ShowErrorBox(const std::string& message) {
    auto box = MakeErrorBox(nullptr, u"Lens"_s, message);
    box->show();
    if (!QTest::qWaitForWindowActive(box.get())) {
        qFatal("the error box never became active");
    }
    return box;
}

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void applicationTitle_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper case") << "LENS.EXE"
                                    << "Lens";
        QTest::newRow("cut at first dot") << "Lens.Tool.exe"
                                          << "Lens";
        QTest::newRow("first letter kept") << "lens.exe"
                                           << "lens";
        QTest::newRow("no extension") << "vertexcalc"
                                      << "vertexcalc";
        QTest::newRow("unix path") << "/usr/local/bin/LENS"
                                   << "Lens";
        QTest::newRow("windows path") << "C:\\Program Files\\Lens\\LENS.EXE"
                                      << "Lens";
        QTest::newRow("dot in a folder") << "/opt/lens.d/LENS"
                                         << "Lens";
        QTest::newRow("dot in a windows folder") << "C:\\a.b\\CALC.EXE"
                                                 << "Calc";
        QTest::newRow("mixed separators") << "C:/tools\\sub/LENS.EXE"
                                          << "Lens";
        QTest::newRow("non-ASCII") << u"/opt/\u00C9CLAIR.EXE"_s << u"\u00C9clair"_s;
        QTest::newRow("non-BMP first character") << u"\U0001D400ABC"_s << u"\U0001D400abc"_s;
        QTest::newRow("dot first") << "/opt/.hidden"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void applicationTitle() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(path), title);
    }

    void regionalDecimalSeparator_data() {
        QTest::addColumn<QString>("decimalPoint");
        QTest::addColumn<uint>("separator");
        QTest::newRow("full stop") << "." << uint{U'.'};
        QTest::newRow("comma") << "," << uint{U','};
        QTest::newRow("arabic decimal separator") << u"\u066B"_s << uint{U'\u066B'};
        QTest::newRow("empty") << "" << uint{U'.'};
        QTest::newRow("two characters") << ",," << uint{U'.'};
        QTest::newRow("non-BMP character") << u"\U0001D7CE"_s << uint{U'.'};
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << uint{U'.'};
        // A separator the number form already uses would change what texts mean.
        QTest::newRow("digit") << "7" << uint{U'.'};
        QTest::newRow("exponent letter") << "e" << uint{U'.'};
        QTest::newRow("minus sign") << "-" << uint{U'.'};
        QTest::newRow("space") << " " << uint{U'.'};
        QTest::newRow("no-break space") << u"\u00A0"_s << uint{U'.'};
        QTest::newRow("tab") << "\t" << uint{U'.'};
    }
    void regionalDecimalSeparator() {
        QFETCH(QString, decimalPoint);
        QFETCH(uint, separator);
        QCOMPARE(uint{RegionalDecimalSeparatorFrom(decimalPoint)}, separator);
    }

    void errorBoxShowsMessageAsPlainText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("full stop added") << "Floating point overflow"
                                         << "Floating point overflow.";
        QTest::newRow("markup literal") << u"'<b>x</b>' is not a valid floating point value"_s
                                        << u"'\u2068<b>x</b>\u2069' is not a valid floating point value."_s;
        QTest::newRow("image literal") << u"'<img src=x>' is not a valid floating point value"_s
                                       << u"'\u2068<img src=x>\u2069' is not a valid floating point value."_s;
        QTest::newRow("non-ASCII") << u"'\u00BD' is not a valid floating point value"_s
                                   << u"'\u2068\u00BD\u2069' is not a valid floating point value."_s;
    }
    void errorBoxShowsMessageAsPlainText() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        const auto box = MakeErrorBox(nullptr, QStringLiteral("Lens"), message.toStdString());
        QCOMPARE(box->windowTitle(), QStringLiteral("Lens"));
        QCOMPARE(box->text(), text);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box->buttons().size(), 1);
    }

    // A message quoting a huge input wrapped into more lines than the screen
    // holds and pushed OK off the screen.
    void errorBoxFitsScreenForHugeInput_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("one long word") << QString(100'000, u'9');
        QTest::newRow("many short words") << QStringLiteral("9 ").repeated(50'000);
    }
    void errorBoxFitsScreenForHugeInput() {
        QFETCH(QString, input);
        const vertexcalc::EConvertError error(
            ("'" + input + "' is not a valid floating point value").toStdString());
        const auto box = MakeErrorBox(nullptr, QStringLiteral("Lens"), error.what());
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        const QRect screen = box->screen()->availableGeometry();
        const QAbstractButton* ok = box->button(QMessageBox::Ok);
        QVERIFY2(screen.contains(box->frameGeometry()), qPrintable(QDebug::toString(box->frameGeometry())));
        QVERIFY(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
    }

    // Huge texts come from a paste: the box shows their start and end only.
    void errorBoxShortensHugeMessage_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        // 161 characters with the full stop.
        const QString longest = u"'"_s + QString(98, u'7') + u"' x"_s + QString(58, u'8');
        QTest::newRow("longest shown whole")
            << longest << u"'\u2068"_s + QString(98, u'7') + u"\u2069' x"_s + QString(58, u'8') + u'.';
        QTest::newRow("one character more")
            << longest + u'9'
            << u"'\u2068"_s + QString(98, u'7') + u"\u2069'"_s + kEllipsis + QString(58, u'8') + u"9."_s;
        QTest::newRow("pasted megabyte")
            << u"'"_s + QString(1 << 20, u'x') + u"' is not a valid floating point value"_s
            << u"'\u2068"_s + QString(99, u'x') + kEllipsis + QString(22, u'x') +
                   u"\u2069' is not a valid floating point value."_s;
        // A character outside the BMP is two UTF-16 units; half of one is no character.
        const QString outsideBmp = u"\U0001D7CE"_s;
        QTest::newRow("no half character before the ellipsis")
            << QString(99, u'1') + outsideBmp.repeated(200)
            << QString(99, u'1') + kEllipsis + outsideBmp.repeated(29) + u'.';
        QTest::newRow("no half character after the ellipsis")
            << QString(200, u'1') + outsideBmp + QString(58, u'2')
            << QString(100, u'1') + kEllipsis + QString(58, u'2') + u'.';
    }
    void errorBoxShortensHugeMessage() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        const auto box = MakeErrorBox(nullptr, u"Lens"_s, message.toStdString());
        QCOMPARE(box->text(), text);
    }

    // EllipsisCutOffWithOverlongLine: a quoted text without break points
    // overflowed the first line, the ellipsis at its end was cut off, and the
    // start and end of the message read as one number.
    void errorBoxShowsEllipsisOfShortenedMessage_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("digits") << QString(1000, u'9');
        QTest::newRow("letters") << QString(1000, u'x');
        QTest::newRow("words") << u"9 "_s.repeated(500);
    }
    void errorBoxShowsEllipsisOfShortenedMessage() {
        QFETCH(QString, input);
        const auto box =
            ShowErrorBox((u"'"_s + input + u"' is not a valid floating point value"_s).toStdString());
        auto* label = box->findChild<QLabel*>(u"qt_msgbox_label"_s);
        QVERIFY(label != nullptr);
        QVERIFY(label->text().contains(u'\u2026'));
        const QImage shown = label->grab().toImage();
        // ONE DOT LEADER breaks lines as the ellipsis does but looks different:
        // only an ellipsis in sight changes the picture.
        label->setText(label->text().replace(u'\u2026', u'\u2024'));
        QVERIFY(label->grab().toImage() != shown);
    }

    // A right-to-left override or other directional control typed into a
    // field mirrored the whole sentence around it; the box isolates the
    // quoted text, so the sentence's own words keep their order.
    void errorBoxKeepsSentenceOrderAroundUserText_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shownQuote");
        QTest::newRow("right-to-left override") << u"1\u202E2"_s << u"\u20681\u202E2\u2069"_s;
        QTest::newRow("right-to-left embedding") << u"\u202Bx"_s << u"\u2068\u202Bx\u2069"_s;
        QTest::newRow("pop in excess") << u"\u2069\u202Ex"_s << u"\u2068\u2068\u2069\u202Ex\u2069"_s;
        QTest::newRow("isolate left open") << u"\u2067x"_s << u"\u2068\u2067x\u2069\u2069"_s;
        QTest::newRow("right-to-left letters") << u"\u05D0\u05D1"_s << u"\u2068\u05D0\u05D1\u2069"_s;
    }
    void errorBoxKeepsSentenceOrderAroundUserText() {
        QFETCH(QString, input);
        QFETCH(QString, shownQuote);
        const QString fixedWords = u"' is not a valid floating point value."_s;
        const auto box = MakeErrorBox(
            nullptr, u"Lens"_s, (u"'"_s + input + u"' is not a valid floating point value"_s).toStdString());
        QCOMPARE(box->text(), u"'"_s + shownQuote + fixedWords);

        // Laid out on one line, the fixed words run left to right after the quote.
        QTextLayout layout(box->text(), box->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QTextLine line = layout.lineAt(0);
        const qsizetype closingQuote = box->text().size() - fixedWords.size();
        for (qsizetype position = closingQuote; position < box->text().size(); ++position) {
            QVERIFY2(
                line.cursorToX(static_cast<int>(position)) < line.cursorToX(static_cast<int>(position + 1)),
                qPrintable(u"at %1"_s.arg(position)));
        }
        QVERIFY(line.cursorToX(0) < line.cursorToX(static_cast<int>(closingQuote)));
    }

    // Ctrl+C copies in the layout of the desktop the window was designed for,
    // on every platform; the whole message, however little of it is shown.
    void ctrlCCopiesCaptionAndWholeMessage_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("copied");
        QTest::newRow("short") << u"Floating point overflow"_s
                               << u"---------------------------\nLens\n"
                                  u"---------------------------\nFloating point overflow.\n"
                                  u"---------------------------\nOK\n---------------------------\n"_s;
        QTest::newRow("markup and control characters")
            << u"'<b>1</b>\t\x1b' is not a valid floating point value"_s
            << u"---------------------------\nLens\n"
               u"---------------------------\n'<b>1</b>\t\x1b' is not a valid floating point value.\n"
               u"---------------------------\nOK\n---------------------------\n"_s;
        const QString huge = u"'"_s + QString(1 << 20, u'x') + u"' is not a valid floating point value"_s;
        QTest::newRow("huge") << huge
                              << u"---------------------------\nLens\n---------------------------\n"_s +
                                     huge +
                                     u".\n---------------------------\nOK\n"
                                     u"---------------------------\n"_s;
    }
    void ctrlCCopiesCaptionAndWholeMessage() {
        QFETCH(QString, message);
        QFETCH(QString, copied);
        const auto box = ShowErrorBox(message.toStdString());
        QGuiApplication::clipboard()->clear();
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), WithPlatformLineEnds(copied));
    }

    // The message is selectable with the mouse, and selecting it leaves the
    // keyboard focus on OK, so Enter and Space still press it.
    void keysPressOkAfterSelectingText_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int{Qt::Key_Return};
        QTest::newRow("Enter") << int{Qt::Key_Enter};
        QTest::newRow("Space") << int{Qt::Key_Space};
    }
    void keysPressOkAfterSelectingText() {
        QFETCH(int, key);
        const auto box = ShowErrorBox("Floating point overflow");
        auto* label = box->findChild<QLabel*>(u"qt_msgbox_label"_s);
        QVERIFY(label != nullptr);
        QTest::mouseDClick(label, Qt::LeftButton, {},
                           QPoint(label->contentsRect().left() + 4, label->height() / 2));
        QCOMPARE(label->selectedText(), u"Floating"_s);
        QCOMPARE(QApplication::focusWidget(), box->button(QMessageBox::Ok));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(box->clickedButton(), box->button(QMessageBox::Ok));
        QVERIFY(!box->isVisible());
    }

    void iconFromResources() { QVERIFY(!QApplication::windowIcon().pixmap(32, 32).isNull()); }

    void reporterCaptionIsApplicationTitle() {
        QString caption;
        QString text;
        ApplicationShell::Instance().SetErrorBoxPresenter([&](QMessageBox& box) {
            caption = box.windowTitle();
            text = box.text();
        });
        ApplicationShell::Instance().ReportError(vertexcalc::EZeroDivide());
        QCOMPARE(caption, ApplicationTitle(QCoreApplication::applicationFilePath()));
        QCOMPARE(QCoreApplication::applicationName(), caption);
        QCOMPARE(text, QStringLiteral("Floating point division by zero."));
    }

    // ErrorTextCutAtNul: the message went through what(), which ends at the first NUL.
    void reporterShowsTheWholeMessagePastANul() {
        QString text;
        ApplicationShell::Instance().SetErrorBoxPresenter([&](QMessageBox& box) { text = box.text(); });
        ApplicationShell::Instance().ReportError(vertexcalc::EConvertError(std::string("'1\0' x", 6)));
        QCOMPARE(text, QString::fromUtf8("'\u20681\0\u2069' x.", 13));
    }
};

VERTEXCALC_SHELL_TEST_MAIN(ShellTest)
#include "shell_test.moc"
