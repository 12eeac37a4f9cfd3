#pragma once

#include <QSize>

namespace orvin::viewers {

enum class ZoomStep { In, Out };

// numerator / denominator to the nearest whole number, a half going to the even neighbour.
// Both are positive.
qint64 roundHalfEven(qint64 numerator, qint64 denominator);

// One click on a zoomed picture: each side grows (In) or shrinks (Out) by a fifth of itself,
// rounded half to even. A size whose sides would leave what a window can hold stays as it is.
QSize zoomed(QSize size, ZoomStep step);

// The largest size of the picture's proportions that fits in room, never above the picture's
// own size; at least one pixel each way.
QSize fitted(QSize picture, QSize room);

} // namespace orvin::viewers
