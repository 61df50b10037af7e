// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <memory>
#include <string>

// The box that shows a calculation error: critical icon, one OK button, the
// given caption, and the message with its full stop as plain text, so typed
// markup shows literally. It never outgrows the screen of its parent, so OK
// stays reachable however long the message is.
std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* parent, const QString& caption,
                                          const std::string& message);
