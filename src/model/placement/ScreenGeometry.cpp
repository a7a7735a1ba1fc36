#include "model/placement/ScreenGeometry.h"

#include "platform/ports/WindowList.h"

#include <algorithm>

namespace fingora {

ScreenGeometry::ScreenGeometry(std::vector<PlacementScreen> screens)
    : m_screens(std::move(screens))
{ }

ScreenGeometry ScreenGeometry::fromWindowList(const std::vector<ScreenInfo> &screens)
{
    if (screens.empty())
        return {};
    const double h = screens.front().frameAX.height();
    auto flip = [h](const QRectF &r) {
        return QRectF(r.x(), h - r.y() - r.height(), r.width(), r.height());
    };
    std::vector<PlacementScreen> out;
    out.reserve(screens.size());
    for (const ScreenInfo &s : screens)
        out.push_back({flip(s.frameAX), flip(s.visibleFrameAX), s.maximumFramesPerSecond});
    return ScreenGeometry(std::move(out));
}

double ScreenGeometry::primaryHeight() const
{
    return m_screens.empty() ? 0.0 : m_screens.front().frame.height();
}

QRectF ScreenGeometry::nsFromAX(const QRectF &rect) const
{
    return QRectF(
        rect.x(), primaryHeight() - rect.y() - rect.height(), rect.width(), rect.height());
}

QPointF ScreenGeometry::nsFromAX(QPointF point) const
{
    return QPointF(point.x(), primaryHeight() - point.y());
}

QRectF ScreenGeometry::totalScreenBounds() const
{
    // The union starts from the zero rectangle, so it always holds the origin.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const PlacementScreen &s : m_screens) {
        const QRectF f = s.frame;
        minX = std::min(minX, f.left());
        minY = std::min(minY, f.top());
        maxX = std::max(maxX, f.left() + f.width());
        maxY = std::max(maxY, f.top() + f.height());
    }
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

bool ScreenGeometry::isPointOnAnyScreen(QPointF p) const
{
    const QRectF b = totalScreenBounds();
    const double h = m_screens.empty() ? 1080.0 : primaryHeight();
    // In NS terms b spans [minY, maxY]; flipped to AX it spans [H − maxY, H − minY].
    const double minX = b.left(), maxX = b.right(), minY = b.top(), maxY = b.bottom();
    return minX - 100 <= p.x() && p.x() <= maxX + 100 && h - maxY - 100 <= p.y()
        && p.y() <= h - minY + 100;
}

const PlacementScreen *ScreenGeometry::screenContaining(QPointF p) const
{
    const double h = primaryHeight();
    for (const PlacementScreen &s : m_screens) {
        const QRectF f = s.frame;
        const double top = h - (f.top() + f.height());
        if (f.left() <= p.x() && p.x() < f.left() + f.width() && top <= p.y()
            && p.y() < top + f.height())
            return &s;
    }
    return m_screens.empty() ? nullptr : &m_screens.front();
}

const PlacementScreen *ScreenGeometry::screenContainingNS(QPointF p) const
{
    for (const PlacementScreen &s : m_screens) {
        if (Rects::containsPoint(s.frame, p))
            return &s;
    }
    return m_screens.empty() ? nullptr : &m_screens.front();
}

const PlacementScreen *ScreenGeometry::screenIntersecting(const QRectF &r) const
{
    for (const PlacementScreen &s : m_screens) {
        if (Rects::intersects(s.frame, r))
            return &s;
    }
    return m_screens.empty() ? nullptr : &m_screens.front();
}

namespace Rects {

namespace {
bool isEmpty(const QRectF &r)
{
    return !(r.width() > 0) || !(r.height() > 0);
}
} // namespace

bool intersects(const QRectF &a, const QRectF &b)
{
    if (isEmpty(a) || isEmpty(b))
        return false;
    return a.left() < b.left() + b.width() && b.left() < a.left() + a.width()
        && a.top() < b.top() + b.height() && b.top() < a.top() + a.height();
}

bool contains(const QRectF &outer, const QRectF &inner)
{
    if (isEmpty(outer) || isEmpty(inner))
        return false;
    return outer.left() <= inner.left()
        && inner.left() + inner.width() <= outer.left() + outer.width()
        && outer.top() <= inner.top()
        && inner.top() + inner.height() <= outer.top() + outer.height();
}

bool containsPoint(const QRectF &r, QPointF p)
{
    // Left and bottom edges in, right and top edges out.
    return r.left() <= p.x() && p.x() < r.left() + r.width() && r.top() <= p.y()
        && p.y() < r.top() + r.height();
}

QRectF united(const QRectF &a, const QRectF &b)
{
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    const double minX = std::min(a.left(), b.left());
    const double minY = std::min(a.top(), b.top());
    const double maxX = std::max(a.left() + a.width(), b.left() + b.width());
    const double maxY = std::max(a.top() + a.height(), b.top() + b.height());
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

QRectF grown(const QRectF &r, double d)
{
    return QRectF(r.x() - d, r.y() - d, r.width() + 2 * d, r.height() + 2 * d);
}

} // namespace Rects

} // namespace fingora
