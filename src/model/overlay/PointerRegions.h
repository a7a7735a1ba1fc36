#pragma once
// The named rectangles of the overlay's parts, in the root view's top-left coordinates, and
// which of them take clicks. "keyboard" covers the keyboard, where clicks fall through to the
// window below; "quickControls" is the row of pills, which takes clicks only while shown; every
// other name is a control that always takes clicks.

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

// Where the panel takes clicks: none (everywhere in its frame) while it is blocked (edited,
// dragged, or drags are suppressed); otherwise the union of its controls, rounded outwards to
// whole points.
std::optional<QRegion> clickableRegion(
    const PointerRegionMap &regions, bool blocked, bool quickControlsTakeClicks);

} // namespace PointerRegions

} // namespace fingora
