// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QSize>

// Where a window's outer rectangle (frame included) goes so that it lies on
// the available area of its screen: where it is, if it fits; otherwise moved
// in just far enough, and shrunk to the area, though never below its minimum
// outer size. A window larger than the area even at its minimum keeps its top
// left corner on the area's top left, so its caption and first controls show.
//   ({196,137 478x322}, {0,0 1280x1024}, 68x68) -> {196,137 478x322}
//   ({196,137 478x322}, {0,0 427x341}, 68x68)   -> {0,19 427x322}
//   ({196,137 478x322}, {0,0 50x50}, 68x68)     -> {0,0 68x68}
QRect KeptOnScreen(const QRect& outer, const QRect& available, const QSize& minimumOuter);
