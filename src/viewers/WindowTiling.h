#pragma once

#include <QList>
#include <QRect>

namespace orvin::viewers {

// "Tile &Horizontally": windows one above the other, each as wide as the area.
// "Tile &Vertically": windows side by side, each as tall as the area.
enum class Tiling { Horizontal, Vertical };

// The places of count windows tiled over area, in order; the last window takes what the
// division leaves over, so that the area is covered exactly.
QList<QRect> tiledPlaces(int count, const QRect& area, Tiling tiling);

// "&Cascade": windows one step apart down and right, each as large as the steps leave room
// for but never under two thirds of the area, so that every caption shows and the front
// picture is large; when the steps run out of room they start again at the corner.
QList<QRect> cascadedPlaces(int count, const QRect& area, int step);

} // namespace orvin::viewers
