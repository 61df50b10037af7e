// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QMetaObject>

// Makes screen readers announce every widget of the given class with the
// given role rather than as the unnamed pane a plain QWidget is.
//   (StretchedPicture, Graphic): the drawings are read as pictures
void SetAccessibleRole(const QMetaObject& widgetClass, QAccessible::Role role);
