#include "model/keymodel/FingoraBoltShape.h"

#include <QPolygonF>

namespace fingora {

QPainterPath FingoraBoltShape::path(const QRectF &rect)
{
    QPolygonF polygon;
    for (const QPointF &c : corners)
        polygon << QPointF(rect.left() + c.x() * rect.width(), rect.top() + c.y() * rect.height());
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

} // namespace fingora
