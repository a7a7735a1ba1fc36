#pragma once
// How the overlay keyboard fits the work area of its screen, in NS coordinates (y up): the
// largest scale at which it is whole there, and the origin that keeps it whole there. The keys
// (the keyboard body) and the panel's top and sides stay inside; the panel's strip below the
// keys (the hands' reach and the hidden pill row, both see-through) may stand over the bottom
// edge, as the placement in the bottom strip puts it.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace fingora::OverlayFit {

// The largest scale, in whole percent, at which a panel that measures `size` at `scale` fits
// `area`, taking the panel to grow in proportion to its scale. A panel with a part of fixed size
// (a bar above the keys) measured again at that scale may still be a little too large; the next
// measurement takes it down further.
double largestScale(QSizeF size, double scale, QSizeF area);

// Whether a panel of `size` fits `area`, to half a pixel.
bool fits(QSizeF size, QSizeF area);

// The origin nearest `origin` at which a panel of `size` has its sides and top inside `visible`
// and its keys, `body` (in the panel's own top-left coordinates; the whole panel when none or
// when it lies outside the panel), no lower than the bottom edge. A panel too tall for it keeps
// its top edge inside, one too wide its left edge.
QPointF keptInside(
    QPointF origin, QSizeF size, const std::optional<QRectF> &body, const QRectF &visible);

} // namespace fingora::OverlayFit
