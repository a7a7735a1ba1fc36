#pragma once
// The two screen coordinate spaces and the one conversion between them. "AX" coordinates have
// their origin at the top left of the primary screen with y growing downwards (X11 root
// coordinates, accessibility extents, click locations); "NS" coordinates have it at the bottom
// left of the primary screen with y growing upwards (window frames, screens, overlay origins).
// `primaryHeight` is the height of the primary screen, the first of the screen list.

#include <QPointF>
#include <QRectF>

namespace fingora::ScreenCoordinates {

// A rectangle converts as (x, H − y − height, width, height); the conversion is its own inverse.
QRectF rectAXToNS(const QRectF &rect, double primaryHeight);
QRectF rectNSToAX(const QRectF &rect, double primaryHeight);
// A point converts as (x, H − y).
QPointF pointAXToNS(QPointF point, double primaryHeight);
QPointF pointNSToAX(QPointF point, double primaryHeight);

} // namespace fingora::ScreenCoordinates
