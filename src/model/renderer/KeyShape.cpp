#include "model/renderer/KeyShape.h"

#include <algorithm>

namespace fingora::KeyShapes {

namespace {

// One continuous corner, from 1.52866 r before the corner along the incoming edge to 1.52866 r
// after it along the outgoing edge. `a` is the direction of travel along the incoming edge, `b`
// along the outgoing one.
void continuousCorner(QPainterPath &p, QPointF corner, QPointF a, QPointF b, double r)
{
    auto pt = [&](double before, double after) { return corner - before * r * a + after * r * b; };
    p.lineTo(pt(1.52866483, 0));
    p.cubicTo(pt(1.08849323, 0), pt(0.86840689, 0), pt(0.66993427, 0.06549600));
    p.lineTo(pt(0.63149399, 0.07491100));
    p.cubicTo(pt(0.37282392, 0.16906013), pt(0.16906013, 0.37282392), pt(0.07491100, 0.63149399));
    p.lineTo(pt(0.06549600, 0.66993427));
    p.cubicTo(pt(0, 0.86840689), pt(0, 1.08849323), pt(0, 1.52866483));
}

constexpr double kContinuousExtent = 1.52866483;

} // namespace

QPainterPath roundedRect(const QRectF &rect, double radius, bool continuous)
{
    QPainterPath p;
    if (rect.width() <= 0 || rect.height() <= 0)
        return p;
    const double half = std::min(rect.width(), rect.height()) / 2;
    const double r = std::clamp(radius, 0.0, half);
    if (r <= 0) {
        p.addRect(rect);
        return p;
    }
    // A continuous corner needs about 1.53 r of straight edge; when the key is too small for
    // that, circular corners of the same radius read the same at that size.
    if (!continuous || r * kContinuousExtent > half) {
        p.addRoundedRect(rect, r, r);
        return p;
    }
    const double l = rect.left(), t = rect.top(), rt = rect.right(), bt = rect.bottom();
    p.moveTo(l + kContinuousExtent * r, t);
    continuousCorner(p, {rt, t}, {1, 0}, {0, 1}, r);
    continuousCorner(p, {rt, bt}, {0, 1}, {-1, 0}, r);
    continuousCorner(p, {l, bt}, {-1, 0}, {0, -1}, r);
    continuousCorner(p, {l, t}, {0, -1}, {1, 0}, r);
    p.closeSubpath();
    return p;
}

QPainterPath capsule(const QRectF &rect)
{
    return roundedRect(rect, std::min(rect.width(), rect.height()) / 2, false);
}

QPainterPath path(const KeyShape &shape, const QRectF &rect, double inset)
{
    if (const auto *r = std::get_if<RoundedKeyShape>(&shape)) {
        const QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
        return roundedRect(inner, std::max(r->radius - inset, 0.0), r->continuous);
    }
    return std::get<EnterKeyShape>(shape).insetBy(inset).path(rect);
}

} // namespace fingora::KeyShapes
