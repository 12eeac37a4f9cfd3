#include "viewers/WindowTiling.h"

namespace orvin::viewers {

QList<QRect> tiledPlaces(int count, const QRect& area, Tiling tiling)
{
    QList<QRect> places;
    const bool stacked = tiling == Tiling::Horizontal;
    const int length = stacked ? area.height() : area.width();
    for (int i = 0; i < count; ++i) {
        const int start = length * i / count;
        const int end = length * (i + 1) / count;
        if (stacked)
            places << QRect(area.left(), area.top() + start, area.width(), end - start);
        else
            places << QRect(area.left() + start, area.top(), end - start, area.height());
    }
    return places;
}

} // namespace orvin::viewers
