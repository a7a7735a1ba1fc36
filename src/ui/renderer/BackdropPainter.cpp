#include "ui/renderer/BackdropPainter.h"

#include "ui/renderer/ModeFonts.h"
#include "ui/renderer/SoftShadow.h"

#include <QLinearGradient>

namespace fingora::BackdropPainter {

void paint(QPainter &painter, const KeyboardBackdrop &b, const QRectF &area)
{
    if (b.labelsOnly)
        return;
    const double inset = b.inset();
    const QRectF slab = area.adjusted(inset, inset, -inset, -inset);
    const QPainterPath shape = ModeFonts::roundedRect(slab, b.radius());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (b.shadowColor().alpha() > 0) {
        SoftShadow::paint(painter, shape.translated(0, KeyboardBackdrop::shadowOffsetY),
            b.shadowColor(), KeyboardBackdrop::shadowRadius);
    }
    QLinearGradient g(slab.topLeft(), slab.bottomLeft());
    g.setColorAt(0, b.topColor().toQColor());
    g.setColorAt(1, b.bottomColor().toQColor());
    painter.fillPath(shape, g);
    painter.restore();
}

void paint(QPainter &painter, const RGBBackdrop &b, const QRectF &area, double waveOffset)
{
    if (b.labelsOnly)
        return;
    const QPainterPath shape = ModeFonts::roundedRect(area, RGBBackdrop::cornerRadius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    SoftShadow::paint(painter, shape.translated(0, 5), Color::gray(0, 0.4 * b.baseOpacity), 10);
    QColor base = RGBBackdrop::baseColor().toQColor();
    base.setAlphaF(b.baseOpacity);
    painter.fillPath(shape, base);

    const RGBWave wave = b.wave(area.width());
    const double left = area.left() + waveOffset;
    QLinearGradient g(QPointF(left, 0), QPointF(left + 2 * area.width(), 0));
    for (const auto &[location, colour] : wave.stops())
        g.setColorAt(location, colour.toQColor());
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setOpacity(painter.opacity() * b.baseOpacity);
    painter.fillRect(area, g);
    painter.restore();
}

} // namespace fingora::BackdropPainter
