// SPDX-License-Identifier: MIT
#include "ui/stretched_picture.h"

#include <QPainter>

StretchedPicture::StretchedPicture(const QString& drawingPath, QWidget* parent)
    : QWidget(parent), renderer_(drawingPath) {
    renderer_.setAspectRatioMode(Qt::IgnoreAspectRatio);
}

void StretchedPicture::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    renderer_.render(&painter, rect());
}
