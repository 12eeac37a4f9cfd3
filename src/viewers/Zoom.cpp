/*
 * Integer arithmetic for zooming and fitting pictures. A zoom step changes each side by 20%,
 * rounded half to even, and a size that would drop below one pixel or pass the widget limit comes
 * back unchanged.
 */
#include "viewers/Zoom.h"

namespace orvin::viewers {
namespace {

constexpr qint64 kZoomPercent = 20;
// The widest and tallest a widget may be (QWIDGETSIZE_MAX); a zoomed picture is a widget.
constexpr qint64 kLargestSide = (qint64(1) << 24) - 1;

qint64 stepped(qint64 side, ZoomStep step)
{
    // The change is rounded on its own before it is added: a side of 12 changes by round(2.4) = 2,
    // giving 14 or 10; a side of 5 changes by 1.
    const qint64 change = roundHalfEven(side * kZoomPercent, 100);
    return step == ZoomStep::In ? side + change : side - change;
}

} // namespace

qint64 roundHalfEven(qint64 numerator, qint64 denominator)
{
    // For 250 / 100 the quotient is 2 and twiceRest equals the denominator, so the even 2 stays;
    // 350 / 100 goes from 3 to 4.
    qint64 quotient = numerator / denominator;
    const qint64 twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

QSize zoomed(QSize size, ZoomStep step)
{
    const qint64 width = stepped(size.width(), step);
    const qint64 height = stepped(size.height(), step);
    // Both sides are computed in qint64, so side * 20 and the sum cannot overflow before this
    // check.
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide)
        return size;
    return {int(width), int(height)};
}

QSize fitted(QSize picture, QSize room)
{
    if (picture.isEmpty())
        return picture;
    // A picture that already fits keeps its size; only larger ones are scaled down.
    if (picture.width() <= room.width() && picture.height() <= room.height())
        return picture;
    // expandedTo stops an empty room from scaling to nothing, and the result keeps at least one
    // pixel each way for very thin pictures.
    QSize size = picture.scaled(room.expandedTo({1, 1}), Qt::KeepAspectRatio);
    return size.expandedTo({1, 1});
}

} // namespace orvin::viewers
