#pragma once
// Pure geometry shared by the placement and by making room: whether a place for the keyboard
// lies below a window and clear of the text being written, the nearest safe place when it does
// not, and whether two window frames are the same window. Rectangles are in "NS" coordinates
// (origin bottom left, y up); the two comparisons work alike on "AX" frames. A result point is
// the lower left corner of the keyboard's visible rectangle. Tolerances are 2 pt.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace fingora::OverlayPlacementSafety {

// Inside `screen` grown by 2 pt, entirely below the window's bottom edge (2 pt into it still
// counts), overlapping the window horizontally and not meeting the zone.
bool fits(const QRectF &rect, const QRectF &screen, const std::optional<QRectF> &zone,
    const QRectF &window);

// The current place when it has the size (within 2 pt, strictly) and fits, else the place
// centred 12 pt below the window when that fits, else none.
std::optional<QPointF> belowWindowPosition(QSizeF size, const QRectF &screen,
    const std::optional<QRectF> &zone, const QRectF &window, const std::optional<QRectF> &current);

// Below the window when a window is given; otherwise the first free place round the zone
// (below it, beside the window, beside it, above it, then the screen's corners) lying inside
// the screen without tolerance and off the zone.
std::optional<QPointF> escapePosition(QSizeF size, const QRectF &screen, const QRectF &zone,
    const std::optional<QRectF> &window, const std::optional<QRectF> &current);

// Left edge, bottom (or top) edge and width within 2 pt; the heights may differ.
bool sameWindowAnchor(const QRectF &a, const QRectF &b);
// The anchor and the height within 2 pt.
bool sameWindowFrame(const QRectF &a, const QRectF &b);

} // namespace fingora::OverlayPlacementSafety
