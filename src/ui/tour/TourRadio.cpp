#include "ui/tour/TourRadio.h"

#include "ui/tour/TourStyle.h"

#include <QPainter>

namespace fingora::TourRadio {

void paint(QPainter &p, const QPointF &topLeft, bool selected)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(topLeft, QSizeF(size, size));
    p.setBrush((selected ? TourStyle::accent : TourStyle::white).toQColor());
    p.setPen(QPen((selected ? TourStyle::accent : TourStyle::muted).toQColor(), 1.5));
    p.drawEllipse(r.adjusted(0.75, 0.75, -0.75, -0.75));
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(r.adjusted(6, 6, -6, -6));
    }
    p.restore();
}

} // namespace fingora::TourRadio
