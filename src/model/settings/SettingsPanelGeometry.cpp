#include "model/settings/SettingsPanelGeometry.h"

#include <algorithm>

namespace fingora::SettingsPanelGeometry {

QSizeF panelSize(const QRectF &v)
{
    return {std::min(std::max(v.width() - 40, minWidth), maxWidth),
        std::min(std::max(v.height() - 60, minHeight), maxHeight)};
}

// Rectangles here are NS: `top()` is the smallest y (the bottom edge on screen).
static double minY(const QRectF &r) { return r.top(); }
static double maxY(const QRectF &r) { return r.bottom(); }

// The least height the panel is given beside the overlay: 260, or on a screen too short for
// that beside this overlay however it moves, all the room there is (it would otherwise cover
// the keyboard or reach past the top).
// The most room the visible frame gives beside the overlay however it moves.
static double roomBeside(const QRectF &o, const QRectF &v)
{
    return v.height() - o.height() - 2 * margin - gap;
}

static double leastHeightBeside(const QRectF &o, const QRectF &v)
{
    return std::min(minHeightBeside, std::max(roomBeside(o, v), smallestHeightBeside));
}

Placement place(const QRectF &o, const QRectF &v)
{
    const QSizeF size = panelSize(v);
    const double w = size.width();
    const double h = size.height();
    if (o.width() > centringShare * v.width() && o.height() > centringShare * v.height()) {
        const double hc = std::min(std::max(v.height() - 40, minHeightBeside), h);
        return {QRectF(v.center().x() - w / 2, v.center().y() - hc / 2, w, hc), false};
    }
    const double below = minY(o) - minY(v) - gap;
    const double above = maxY(v) - maxY(o) - gap;
    bool isAbove = false;
    double height = h;
    if (h <= below) {
        isAbove = false;
    } else if (h <= above) {
        isAbove = true;
    } else {
        isAbove = above > below;
        height = std::min(isAbove ? above : below, h);
    }
    height = std::max(height, leastHeightBeside(o, v));
    double x = o.center().x() - w / 2;
    x = std::min(x, v.right() - w - margin);
    x = std::max(x, v.left() + margin);
    double y = isAbove ? maxY(o) + gap : minY(o) - gap - height;
    // Never past the top of the work area, where its title and close button would be out of
    // reach: with no room on either side it stands over the keyboard instead.
    y = std::min(y, maxY(v) - height);
    y = std::max(y, minY(v) + margin);
    return {QRectF(x, y, w, height), isAbove};
}

QPointF followOrigin(const QRectF &o, const QRectF &v, QSizeF p, std::optional<bool> above)
{
    double x = o.center().x() - p.width() / 2;
    x = std::min(x, v.right() - p.width() - margin);
    x = std::max(x, v.left() + margin);
    double y = above.value_or(false) ? maxY(o) + gap : minY(o) - gap - p.height();
    y = std::min(y, maxY(v) - p.height() - margin);
    y = std::max(y, minY(v) + margin);
    return {x, y};
}

std::optional<double> dodgeOriginY(const QRectF &o, const QRectF &v)
{
    const double h = panelSize(v).height();
    const double best = std::max(minY(o) - minY(v) - gap - margin, maxY(v) - maxY(o) - gap - margin);
    if (h <= best)
        return std::nullopt;
    const double need = std::min(roomBeside(o, v), h);
    if (need < smallestHeightBeside || best + dodgeSlack >= need)
        return std::nullopt;
    // Up: the panel goes below. Down: the panel goes above.
    const double yUp = minY(v) + margin + need + gap;
    const double up = yUp - minY(o);
    const bool upPossible = up > 0 && maxY(o) + up <= maxY(v) - margin;
    const double down = maxY(o) - (maxY(v) - margin - need - gap);
    const double yDown = minY(o) - down;
    const bool downPossible = down > 0 && yDown >= minY(v) + margin;
    if (down <= 0)
        return upPossible ? std::optional<double>(yUp) : std::nullopt;
    if (upPossible)
        return (up > down && downPossible) ? yDown : yUp;
    return downPossible ? std::optional<double>(yDown) : std::nullopt;
}

} // namespace fingora::SettingsPanelGeometry
