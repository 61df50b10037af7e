// SPDX-License-Identifier: MIT
#pragma once

#include <QSvgRenderer>
#include <QWidget>

// A vector drawing stretched to fill the widget, ignoring its own
// proportions. What the drawing leaves empty shows the parent's background.
// Screen readers announce it as a picture.
class StretchedPicture : public QWidget {
    Q_OBJECT

public:
    StretchedPicture(const QString& drawingPath, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer renderer_;
};
