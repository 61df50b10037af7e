// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

// A push button that behaves as on the desktop the window was designed for,
// outside a dialog too: while it holds the focus it is drawn as the default
// button and Enter (without Shift, Ctrl or Alt) clicks it like Space; the
// arrow keys move the focus on through the tab order. A mouse click focuses it.
class FocusDefaultButton : public QPushButton {
    Q_OBJECT

public:
    FocusDefaultButton(const QString& text, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
