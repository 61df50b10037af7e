// SPDX-License-Identifier: MIT
#include "ui/focus_default_button.h"

#include <QKeyEvent>

FocusDefaultButton::FocusDefaultButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    // macOS gives buttons tab focus only.
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
}

void FocusDefaultButton::focusInEvent(QFocusEvent* event) {
    setDefault(true);
    QPushButton::focusInEvent(event);
}

void FocusDefaultButton::focusOutEvent(QFocusEvent* event) {
    setDefault(false);
    QPushButton::focusOutEvent(event);
}

void FocusDefaultButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if ((event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
                click();
            } else {
                event->ignore();
            }
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            focusNextChild();
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
            focusPreviousChild();
            return;
        default:
            QPushButton::keyPressEvent(event);
    }
}
