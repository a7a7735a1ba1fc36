#include "model/renderer/EnterKeyShape.h"

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

QPointF unit(QPointF v)
{
    const double len = std::hypot(v.x(), v.y());
    return len > 0 ? v / len : QPointF();
}

// A tangent arc of radius r at `corner`, between the line from the current point and the line
// toward `next` (as a cubic, which is exact enough for a right angle).
void tangentArc(QPainterPath &p, QPointF corner, QPointF next, double r)
{
    if (r <= 0) {
        p.lineTo(corner);
        return;
    }
    constexpr double k = 0.5522847498;
    const QPointF t1 = corner + r * unit(p.currentPosition() - corner);
    const QPointF t2 = corner + r * unit(next - corner);
    p.lineTo(t1);
    p.cubicTo(t1 + (corner - t1) * k, t2 + (corner - t2) * k, t2);
}

} // namespace

QPainterPath EnterKeyShape::path(const QRectF &rect) const
{
    const double i = inset;
    const double left = rect.left() + i, right = rect.right() - i;
    const double top = rect.top() + i, bottom = rect.bottom() - i;
    const double w = std::max(barW - 2 * i, 0.0);
    const double h = std::max(topH - i, 0.0);
    const double step = top + h;
    const double barLeft = right - w;
    const double r = std::max(0.0, std::min({corner, w / 2, (bottom - top) / 2}));

    QPainterPath p;
    p.moveTo(left, (top + step) / 2);
    tangentArc(p, {left, top}, {right, top}, r);
    tangentArc(p, {right, top}, {right, bottom}, r);
    tangentArc(p, {right, bottom}, {barLeft, bottom}, r);
    tangentArc(p, {barLeft, bottom}, {barLeft, step}, r);
    tangentArc(p, {barLeft, step}, {left, step}, r);
    tangentArc(p, {left, step}, {left, top}, r);
    p.closeSubpath();
    return p;
}

} // namespace fingora
