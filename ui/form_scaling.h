// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

// The display the stored layout was drawn for: 96 pixels per inch, where the
// window font's text height is 13 pixels.
inline constexpr int kDesignedPixelsPerInch = 96;
inline constexpr int kDesignedTextHeight = 13;

// value * numerator / denominator, rounded half away from zero.
//   (11, 144, 96) -> 17, (13, 14, 13) -> 14
int MulDiv(int value, int numerator, int denominator);

// The stored layout scaled by the ratio of the window font's measured text
// height to the designed one. Each edge is scaled, so neighbours that touch
// in the stored layout still touch.
//   textHeight 26: {128, 72, 57, 21} -> {256, 144, 114, 42}
class FormScale {
public:
    explicit FormScale(int measuredTextHeight) : textHeight_(measuredTextHeight) {}

    bool IsIdentity() const { return textHeight_ == kDesignedTextHeight; }
    int Apply(int designed) const { return MulDiv(designed, textHeight_, kDesignedTextHeight); }
    QRect Apply(const QRect& designed) const;

private:
    int textHeight_;
};
