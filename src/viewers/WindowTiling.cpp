/*
 * Computes window rectangles for tiling and cascading over an area; no window is touched here.
 */
#include "viewers/WindowTiling.h"

#include <algorithm>

namespace orvin::viewers {

QList<QRect> tiledPlaces(int count, const QRect& area, Tiling tiling)
{
    QList<QRect> places;
    const bool stacked = tiling == Tiling::Horizontal;
    const int length = stacked ? area.height() : area.width();
    for (int i = 0; i < count; ++i) {
        // Each boundary comes from the index, so rounding never adds up: with length 100 and count
        // 3, the places run 0 to 33, 33 to 66 and 66 to 100, the last 34 long. Count 0 gives an
        // empty list.
        const int start = length * i / count;
        const int end = length * (i + 1) / count;
        if (stacked)
            places << QRect(area.left(), area.top() + start, area.width(), end - start);
        else
            places << QRect(area.left() + start, area.top(), end - start, area.height());
    }
    return places;
}

QList<QRect> cascadedPlaces(int count, const QRect& area, int step)
{
    QList<QRect> places;
    if (count <= 0)
        return places;
    // With area 900x600, step 30 and count 4, the steps leave 810x510, which is above two thirds
    // (600x400), so that is the size.
    const QSize size = (area.size() - QSize(step, step) * (count - 1)).expandedTo(area.size() * 2 / 3);
    // The number of offsets that fit before a window would leave the area: 810x510 in 900x600
    // gives min(90, 90) / 30 + 1 = 4, so a fifth window starts at the corner again.
    const int steps = std::min(area.width() - size.width(), area.height() - size.height()) / step + 1;
    for (int i = 0; i < count; ++i) {
        const int offset = (i % steps) * step;
        places << QRect(area.topLeft() + QPoint(offset, offset), size);
    }
    return places;
}

} // namespace orvin::viewers
