#pragma once
// The screens as the placement sees them at one moment, in "NS" coordinates (origin at the
// bottom left of the primary screen, y up), and the field tracker's screen routines: the flip
// from "AX" coordinates (origin top left, y down) by the primary screen's height, the union of
// all screens, and which screen holds a point. The primary screen is the first of the list.

#include <QPointF>
#include <QRectF>

#include <optional>
#include <vector>

namespace fingora {

struct ScreenInfo;

struct PlacementScreen {
    QRectF frame; // NS
    QRectF visibleFrame; // NS: the frame less panels and docks
    int maximumFramesPerSecond = 0;
    bool operator==(const PlacementScreen &) const = default;
};

class ScreenGeometry {
public:
    ScreenGeometry() = default;
    explicit ScreenGeometry(std::vector<PlacementScreen> screens);
    // The window list's screens (AX) flipped by the height of the first one.
    static ScreenGeometry fromWindowList(const std::vector<ScreenInfo> &screens);

    const std::vector<PlacementScreen> &screens() const { return m_screens; }
    bool empty() const { return m_screens.empty(); }
    // H: the primary screen's height; 0 without screens.
    double primaryHeight() const;

    // (x, H − y − height, width, height); its own inverse.
    QRectF nsFromAX(const QRectF &rect) const;
    QPointF nsFromAX(QPointF point) const;
    // The union of every screen's frame, starting from the zero rectangle.
    QRectF totalScreenBounds() const;
    // Within the union grown by 100 pt on every side; without screens H counts as 1080.
    bool isPointOnAnyScreen(QPointF axPoint) const;
    // The first screen whose frame holds the point (left and top edges in, right and bottom
    // out), else the main (first) screen; none without screens.
    const PlacementScreen *screenContaining(QPointF axPoint) const;
    // The first screen whose frame holds the NS point, else the main screen.
    const PlacementScreen *screenContainingNS(QPointF nsPoint) const;
    // The first screen whose frame intersects the rectangle (NS), else the main screen.
    const PlacementScreen *screenIntersecting(const QRectF &rectNS) const;

private:
    std::vector<PlacementScreen> m_screens;
};

// Qt's rectangle operations treat a rectangle of zero width or height as empty, which the
// placement cannot: these keep plain geometry (edges touching do not intersect; a rectangle
// contains another that lies inside it or on its edges).
namespace Rects {
inline double maxX(const QRectF &r)
{
    return r.x() + r.width();
}
inline double maxY(const QRectF &r)
{
    return r.y() + r.height();
}
inline double midX(const QRectF &r)
{
    return r.x() + r.width() / 2;
}
inline double midY(const QRectF &r)
{
    return r.y() + r.height() / 2;
}
bool intersects(const QRectF &a, const QRectF &b);
bool contains(const QRectF &outer, const QRectF &inner);
bool containsPoint(const QRectF &r, QPointF p);
// The union of two rectangles, an empty one (no width or no height) counting as absent.
QRectF united(const QRectF &a, const QRectF &b);
// The rectangle grown by `d` on every side (shrunk for a negative `d`).
QRectF grown(const QRectF &r, double d);
} // namespace Rects

} // namespace fingora
