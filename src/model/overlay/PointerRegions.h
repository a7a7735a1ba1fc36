#pragma once
// The named rectangles of the overlay's parts, in the root view's top-left coordinates, and
// where clicks fall through. "keyboard" covers the keyboard; "quickControls" is the row of
// pills under it; every other name is a control. In hide-on-hover mode a click falls through
// the keyboard wherever no other region lies; otherwise the panel takes every click in its
// frame.

#include <QMap>
#include <QRectF>
#include <QRegion>
#include <QString>

#include <optional>

namespace fingora {

using PointerRegionMap = QMap<QString, QRectF>;

namespace PointerRegions {

inline const QString keyboard = QStringLiteral("keyboard");
inline const QString quickControls = QStringLiteral("quickControls");
inline const QString dragHandle = QStringLiteral("dragHandle");
// The "Show controls" pill.
inline const QString revealControls = QStringLiteral("revealControls");

// Whether a click at `point` falls through: inside the keyboard and outside every other region
// (with no other regions the keyboard alone decides). Never without a keyboard region.
bool passesThrough(const PointerRegionMap &regions, QPointF point);
// Where the panel of `size` takes clicks (its own top-left coordinates, whole points): the
// panel less the keyboard's pass-through part; none (everywhere) when nothing passes through.
std::optional<QRegion> inputRegion(const PointerRegionMap &regions, QSizeF size);

} // namespace PointerRegions

} // namespace fingora
