#include "model/placement/OverlayPlacementSafety.h"

#include "model/placement/ScreenGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fingora::OverlayPlacementSafety {

using Rects::maxX;
using Rects::maxY;
using Rects::midX;
using Rects::midY;

bool fits(const QRectF &rect, const QRectF &screen, const std::optional<QRectF> &zone,
    const QRectF &window)
{
    if (!Rects::contains(Rects::grown(screen, 2), rect))
        return false;
    if (maxY(rect) > window.y() + 2)
        return false;
    if (!(rect.x() < maxX(window) && window.x() < maxX(rect)))
        return false;
    return !zone || !Rects::intersects(rect, *zone);
}

std::optional<QPointF> belowWindowPosition(QSizeF size, const QRectF &screen,
    const std::optional<QRectF> &zone, const QRectF &window, const std::optional<QRectF> &current)
{
    const double w = size.width(), h = size.height();
    if (current && std::abs(current->width() - w) < 2 && std::abs(current->height() - h) < 2
        && fits(*current, screen, zone, window))
        return current->topLeft();
    double x = midX(window) - w / 2;
    x = std::max(x, screen.x());
    x = std::min(x, maxX(screen) - w);
    const double y = window.y() - 12 - h;
    if (fits(QRectF(x, y, w, h), screen, zone, window))
        return QPointF(x, y);
    return std::nullopt;
}

std::optional<QPointF> escapePosition(QSizeF size, const QRectF &screen, const QRectF &zone,
    const std::optional<QRectF> &window, const std::optional<QRectF> &current)
{
    const double w = size.width(), h = size.height();
    if (w > screen.width() || h > screen.height())
        return std::nullopt;
    if (window) {
        if (auto below = belowWindowPosition(size, screen, zone, *window, current))
            return below;
    }

    auto clampX = [&](double v) { return std::min(std::max(v, screen.x()), maxX(screen) - w); };
    auto clampY = [&](double v) { return std::min(std::max(v, screen.y()), maxY(screen) - h); };
    auto sides = [&](std::vector<QPointF> &out, const QRectF &r, double y) {
        const QPointF right(maxX(r) + 12, y);
        const QPointF left(r.x() - 12 - w, y);
        if (midX(r) <= midX(screen)) {
            out.push_back(right);
            out.push_back(left);
        } else {
            out.push_back(left);
            out.push_back(right);
        }
    };
    const double besideY = clampY(midY(zone) - h / 2);
    std::vector<QPointF> candidates;
    candidates.emplace_back(clampX(midX(zone) - w / 2), zone.y() - 12 - h);
    if (window && Rects::intersects(Rects::grown(*window, 12), zone))
        sides(candidates, *window, besideY);
    sides(candidates, zone, besideY);
    candidates.emplace_back(clampX(midX(zone) - w / 2), maxY(zone) + 12);
    candidates.emplace_back(screen.x(), screen.y());
    candidates.emplace_back(maxX(screen) - w, screen.y());
    candidates.emplace_back(screen.x(), maxY(screen) - h);
    candidates.emplace_back(maxX(screen) - w, maxY(screen) - h);
    for (const QPointF &p : candidates) {
        const QRectF r(p, size);
        if (Rects::contains(screen, r) && !Rects::intersects(r, zone))
            return p;
    }
    return std::nullopt;
}

bool sameWindowAnchor(const QRectF &a, const QRectF &b)
{
    return std::abs(a.x() - b.x()) <= 2 && std::abs(a.y() - b.y()) <= 2
        && std::abs(a.width() - b.width()) <= 2;
}

bool sameWindowFrame(const QRectF &a, const QRectF &b)
{
    return sameWindowAnchor(a, b) && std::abs(a.height() - b.height()) <= 2;
}

} // namespace fingora::OverlayPlacementSafety
