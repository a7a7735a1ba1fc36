// The fixed per-application placement: the record of the front application, and the overlay at
// one of nine anchors of that application's focused window, moved by the record's offsets.

#include "model/placement/ActiveFieldTracker.h"

#include "model/overlay/OverlayPanel.h"

#include <algorithm>

namespace fingora {

std::optional<AppPlacementConfig> ActiveFieldTracker::config(
    const QList<AppPlacementConfig> &placements, const RunningApplication &app)
{
    if (placements.isEmpty())
        return std::nullopt;
    const QString bundle = app.appId.toLower();
    const QString name = app.localizedName.toLower();
    for (const AppPlacementConfig &record : placements) {
        const QString id = record.appId.toLower();
        if (id.isEmpty())
            continue;
        if (id == bundle || id == name || bundle.contains(id) || name.contains(id))
            return record;
    }
    return std::nullopt;
}

std::optional<QPointF> ActiveFieldTracker::windowRelativeOrigin(const QRectF &windowRect,
    const AppPlacementConfig &config, QSizeF overlaySize, const ScreenGeometry &screens)
{
    const PlacementScreen *screen = screens.screenContaining(windowRect.topLeft());
    if (!screen)
        return std::nullopt;
    const QRectF v = screen->visibleFrame;
    const double h = screens.primaryHeight();
    const double wx = windowRect.x(), wy = windowRect.y();
    const double ww = windowRect.width(), wh = windowRect.height();
    const double ow = overlaySize.width(), oh = overlaySize.height();
    const double top = h - wy;
    const double bottom = h - (wy + wh);

    double x = 0;
    double y = 0;
    switch (config.anchor) {
    case PlacementAnchor::topLeft:
    case PlacementAnchor::centerLeft:
    case PlacementAnchor::bottomLeft:
        x = wx + 16;
        break;
    case PlacementAnchor::topCenter:
    case PlacementAnchor::center:
    case PlacementAnchor::bottomCenter:
        x = wx + ww / 2 - ow / 2;
        break;
    case PlacementAnchor::topRight:
    case PlacementAnchor::centerRight:
    case PlacementAnchor::bottomRight:
        x = wx + ww - ow - 16;
        break;
    }
    switch (config.anchor) {
    case PlacementAnchor::topLeft:
    case PlacementAnchor::topCenter:
    case PlacementAnchor::topRight:
        y = top - oh - 16;
        break;
    case PlacementAnchor::centerLeft:
    case PlacementAnchor::center:
    case PlacementAnchor::centerRight:
        y = (top + bottom) / 2 - oh / 2;
        break;
    case PlacementAnchor::bottomLeft:
    case PlacementAnchor::bottomCenter:
    case PlacementAnchor::bottomRight:
        y = bottom + 16;
        break;
    }
    x += config.offsetX;
    y += config.offsetY;
    x = std::max(v.x(), std::min(v.x() + v.width() - ow, x));
    y = std::max(v.y(), std::min(v.y() + v.height() - oh, y));
    return QPointF(x, y);
}

void ActiveFieldTracker::applyWindowPlacement(
    const AppPlacementConfig &config, const std::optional<QRectF> &windowRect)
{
    if (!m_overlay || m_overlay->controlsRestingOrigin() || userDidManuallyReposition)
        return;
    const ScreenGeometry geometry = screens();
    if (!windowRect || !geometry.isPointOnAnyScreen(windowRect->topLeft()))
        return;
    const auto position = windowRelativeOrigin(*windowRect, config, visibleRect().size(), geometry);
    if (!position || !positionAccepted(*position))
        return;

    const QRectF w = geometry.nsFromAX(*windowRect);
    std::optional<QRectF> zone;
    if (w.width() > 1 && w.height() > 1 && w.height() <= 320)
        zone = Rects::grown(w, 10);
    ++roomPlacementGeneration;
    roomPlacement = RoomPlacement {WriteZone {zone}, windowRect, currentAppPID};
    makeRoomOwnsBottom = true;

    moveTo(*position);
    makeRoomIfNeeded();
}

} // namespace fingora
