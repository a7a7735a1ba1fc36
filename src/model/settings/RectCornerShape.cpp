#include "model/settings/RectCornerShape.h"

namespace fingora {

QPainterPath RectCornerShape::path(const QRectF &r) const
{
    const auto radiusAt = [this](RectCorner c) {
        return (corners & int(c)) ? radius : 0.0;
    };
    const double tl = radiusAt(RectCorner::topLeft);
    const double tr = radiusAt(RectCorner::topRight);
    const double bl = radiusAt(RectCorner::bottomLeft);
    const double br = radiusAt(RectCorner::bottomRight);
    QPainterPath p;
    p.moveTo(r.left() + tl, r.top());
    p.lineTo(r.right() - tr, r.top());
    if (tr > 0)
        p.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    p.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        p.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    p.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        p.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    p.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        p.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    p.closeSubpath();
    return p;
}

} // namespace fingora
