#include "ui/keymodel/FingoraBoltMark.h"

#include "model/keymodel/FingoraBoltShape.h"

#include <QPen>

#include <algorithm>

namespace fingora {

double FingoraBoltMark::lineWidth(const QRectF &rect)
{
    return 0.05 * std::min(rect.width(), rect.height());
}

void FingoraBoltMark::paint(QPainter &painter, const QRectF &rect) const
{
    if (rect.isEmpty() || color.alpha() <= 0)
        return;
    const QPainterPath bolt = FingoraBoltShape::path(rect);
    const QColor qcolor = color.toQColor();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(bolt, qcolor);
    QPen pen(qcolor, lineWidth(rect), Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.strokePath(bolt, pen);
    painter.restore();
}

} // namespace fingora
