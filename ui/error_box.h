// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <memory>
#include <string>

// The box that shows a calculation error: critical icon, one OK button, the
// given caption, and the message with its full stop as plain text, so typed
// markup shows literally and control characters are not escaped.
//
// The text is selectable with the mouse while OK keeps the keyboard focus, so
// Enter and Space press OK. Ctrl+C copies the caption and the whole message
// in the layout of the desktop the window was designed for, one line each
// with the platform's line ending ("\r\n" on Windows, "\n" elsewhere):
//   ---------------------------
//   vertexcalc
//   ---------------------------
//   Floating point overflow.
//   ---------------------------
//   OK
//   ---------------------------
//
// The user's text the message quotes is shown isolated for bidirectional
// layout (WithQuotedTextIsolated), so controls typed into it cannot mirror
// the sentence; Ctrl+C copies the message as it was written.
//
// A message longer than a few lines shows only its start and end around "…":
// laying out a pasted megabyte froze the window. A line may end before the
// "…", so it stays in sight however few break points the text has. Whatever
// its length, the box never outgrows the screen of its parent, so OK stays
// reachable.
std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* parent, const QString& caption,
                                          const std::string& message);
