// SPDX-License-Identifier: MIT
#include "ui/form_scaling.h"

#include <cstdint>

int MulDiv(int value, int numerator, int denominator) {
    const std::int64_t product = std::int64_t{value} * numerator;
    const std::int64_t half = denominator / 2;
    const std::int64_t rounded =
        product >= 0 ? (product + half) / denominator : (product - half) / denominator;
    return static_cast<int>(rounded);
}

QRect FormScale::Apply(const QRect& designed) const {
    const int left = Apply(designed.left());
    const int top = Apply(designed.top());
    const int right = Apply(designed.left() + designed.width());
    const int bottom = Apply(designed.top() + designed.height());
    return {left, top, right - left, bottom - top};
}
