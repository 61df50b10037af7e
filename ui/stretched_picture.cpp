// SPDX-License-Identifier: MIT
#include "ui/stretched_picture.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace {

// A plain widget would be announced as an empty pane.
QAccessibleInterface* AccessiblePicture(const QString& className, QObject* object) {
    if (className == QLatin1StringView(StretchedPicture::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    return nullptr;
}

}  // namespace

StretchedPicture::StretchedPicture(const QString& drawingPath, QWidget* parent)
    : QWidget(parent), renderer_(drawingPath) {
    renderer_.setAspectRatioMode(Qt::IgnoreAspectRatio);
    [[maybe_unused]] static const bool announcedAsPicture =
        (QAccessible::installFactory(&AccessiblePicture), true);
}

void StretchedPicture::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    renderer_.render(&painter, rect());
}
