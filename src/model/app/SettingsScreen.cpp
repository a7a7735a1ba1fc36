#include "model/app/SettingsScreen.h"

#include <algorithm>

namespace fingora {

namespace {

// Rectangles with area in common; touching edges do not count.
double overlapArea(const QRectF &a, const QRectF &b)
{
    const double w = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double h = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return (w > 0 && h > 0) ? w * h : 0.0;
}

// Left and top edges inside, right and bottom edges outside, so a point on the seam of two
// screens belongs to one of them.
bool containsPoint(const QRectF &r, QPointF p)
{
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

} // namespace

std::optional<qsizetype> SettingsScreen::screenForSettings(const QRectF &near,
    const QList<QRectF> &screens, QPointF mouseLocation, std::optional<qsizetype> mainScreen)
{
    std::optional<qsizetype> best;
    double bestArea = 0;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const double area = overlapArea(screens.at(i), near);
        if (area > bestArea) { // on equal areas the earlier screen stays
            best = i;
            bestArea = area;
        }
    }
    if (best)
        return best;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        if (containsPoint(screens.at(i), mouseLocation))
            return i;
    }
    if (mainScreen && *mainScreen >= 0 && *mainScreen < screens.size())
        return mainScreen;
    if (!screens.isEmpty())
        return 0;
    return std::nullopt;
}

} // namespace fingora
