// SPDX-License-Identifier: MIT
#include "ui/window_placement.h"

#include <algorithm>

namespace {

// The start of a span of the given length, moved in as little as needed to
// end by the area's end, but never before the area's start.
int KeptStart(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

QRect KeptOnScreen(const QRect& outer, const QRect& available, const QSize& minimumOuter) {
    const QSize size = outer.size().boundedTo(available.size()).expandedTo(minimumOuter);
    return {KeptStart(outer.left(), size.width(), available.left(), available.width()),
            KeptStart(outer.top(), size.height(), available.top(), available.height()), size.width(),
            size.height()};
}
