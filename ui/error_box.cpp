// SPDX-License-Identifier: MIT
#include "ui/error_box.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "calc/calc_error.h"

namespace {

// Room the box needs around its text on the screen: frame, margins, icon
// beside the text and the button row below it.
constexpr QSize kAroundText{160, 160};

}  // namespace

std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* parent, const QString& caption,
                                          const std::string& message) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, caption,
                                             QString::fromUtf8(vertexcalc::WithFullStop(message)),
                                             QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    // A long message would make the box wider or taller than the screen; cut
    // the text off at the screen's edges instead of pushing OK out of reach.
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        label != nullptr && screen != nullptr) {
        label->setMaximumSize((screen->availableGeometry().size() - kAroundText).expandedTo(QSize(0, 0)));
    }
    return box;
}
