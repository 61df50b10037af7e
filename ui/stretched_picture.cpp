// SPDX-License-Identifier: MIT
#include "ui/stretched_picture.h"

#include <QPainter>

#include "ui/accessible_role.h"

StretchedPicture::StretchedPicture(const QString& drawingPath, QWidget* parent)
    : QWidget(parent), renderer_(drawingPath) {
    renderer_.setAspectRatioMode(Qt::IgnoreAspectRatio);
    SetAccessibleRole(staticMetaObject, QAccessible::Graphic);
}

void StretchedPicture::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    renderer_.render(&painter, rect());
}
