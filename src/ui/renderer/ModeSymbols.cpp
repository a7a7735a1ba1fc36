#include "ui/renderer/ModeSymbols.h"

namespace fingora::ModeSymbols {

void paint(QPainter &painter, const QString &name, const QRectF &box, const Color &color)
{
    Q_UNUSED(name);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color.toQColor(), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box.adjusted(1, 1, -1, -1));
    painter.restore();
}

} // namespace fingora::ModeSymbols
