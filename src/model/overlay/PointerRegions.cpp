#include "model/overlay/PointerRegions.h"

#include <cmath>

namespace fingora::PointerRegions {

namespace {

// Regions are in points; the input shape counts whole points. A control's rectangle grows to
// the points it touches, the keyboard's shrinks to the points it covers, so a click on a
// control's edge never falls through.
QRect outward(const QRectF &r)
{
    return r.toAlignedRect();
}

QRect inward(const QRectF &r)
{
    const int left = int(std::ceil(r.left()));
    const int top = int(std::ceil(r.top()));
    const int right = int(std::floor(r.right()));
    const int bottom = int(std::floor(r.bottom()));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

bool passesThrough(const PointerRegionMap &regions, QPointF point)
{
    const auto k = regions.constFind(keyboard);
    if (k == regions.cend() || !k->contains(point))
        return false;
    for (auto it = regions.cbegin(); it != regions.cend(); ++it) {
        if (it.key() != keyboard && it.value().contains(point))
            return false;
    }
    return true;
}

std::optional<QRegion> inputRegion(const PointerRegionMap &regions, QSizeF size)
{
    const auto k = regions.constFind(keyboard);
    if (k == regions.cend() || k->isEmpty())
        return std::nullopt;
    QRegion through(inward(*k));
    for (auto it = regions.cbegin(); it != regions.cend(); ++it) {
        if (it.key() != keyboard && !it.value().isEmpty())
            through -= outward(it.value());
    }
    if (through.isEmpty())
        return std::nullopt;
    return QRegion(QRectF(QPointF(0, 0), size).toAlignedRect()) - through;
}

} // namespace fingora::PointerRegions
