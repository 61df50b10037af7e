// SPDX-License-Identifier: MIT
#include "ui/error_box.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>

#include "calc/numbers/calc_error.h"
#include "ui/quoted_text_isolation.h"

using namespace Qt::StringLiterals;

namespace {

// Room the box needs around its text on the screen: frame, margins, icon
// beside the text and the button row below it.
constexpr QSize kAroundText{160, 160};

// How much of a long message the box shows: its start, which quotes the
// user's text, and its end, which says what is wrong with it. The quoted text
// is one word with nowhere to wrap, so the start stays well within a screen.
constexpr qsizetype kShownStart = 100;
constexpr qsizetype kShownEnd = 60;

#ifdef Q_OS_WIN
const QString kLineEnd = u"\r\n"_s;
#else
const QString kLineEnd = u"\n"_s;
#endif

QString ShownPart(const QString& message) {
    if (message.size() <= kShownStart + 1 + kShownEnd) {
        return message;
    }
    // Never split a character outside the Basic Multilingual Plane.
    qsizetype startEnd = kShownStart;
    if (message[startEnd - 1].isHighSurrogate()) {
        --startEnd;
    }
    qsizetype endStart = message.size() - kShownEnd;
    if (message[endStart].isLowSurrogate()) {
        ++endStart;
    }
    // A zero width space lets a line end before the ellipsis: in a quoted text
    // without break points the ellipsis ended an overlong first line and was
    // cut off with it, so the start and the end read as one number.
    return message.first(startEnd) + u"\u200B\u2026"_s + message.sliced(endStart);
}

// A button's caption as shown: "&OK" -> "OK", "Fish && &Chips" -> "Fish & Chips".
QString ShownCaption(const QAbstractButton& button) {
    static const QRegularExpression mnemonicMark(u"&(?!&)"_s);
    return button.text().remove(mnemonicMark);
}

QString CopiedText(const QString& caption, const QString& message, const QString& button) {
    const QString rule = QString(27, u'-') + kLineEnd;
    return rule + caption + kLineEnd + rule + message + kLineEnd + rule + button + kLineEnd + rule;
}

}  // namespace

std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* parent, const QString& caption,
                                          const std::string& message) {
    const QString text = QString::fromUtf8(vertexcalc::WithFullStop(message));
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Critical, caption, WithQuotedTextIsolated(ShownPart(text)), QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);

    QMessageBox* copied = box.get();
    QObject::connect(
        new QShortcut(QKeySequence::Copy, copied), &QShortcut::activated, copied, [copied, text] {
            QGuiApplication::clipboard()->setText(
                CopiedText(copied->windowTitle(), text, ShownCaption(*copied->button(QMessageBox::Ok))));
        });

    if (auto* label = box->findChild<QLabel*>(u"qt_msgbox_label"_s); label != nullptr) {
        // Selecting text with the mouse must not take the focus from OK.
        label->setFocusPolicy(Qt::NoFocus);
        // A long message would make the box wider or taller than the screen;
        // cut the text off at the screen's edges instead of pushing OK out of
        // reach.
        const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            label->setMaximumSize((screen->availableGeometry().size() - kAroundText).expandedTo(QSize(0, 0)));
        }
    }
    return box;
}
