#include "ui/renderer/BackdropPainter.h"

#include "ui/kit/BlurCache.h"
#include "ui/renderer/ModeFonts.h"


namespace fingora::BackdropPainter {

namespace {

// Names a slab's outline for the blur cache: its size and corner radius.
QString shapeKey(const QRectF &r, double radius)
{
    return QStringLiteral("slab:%1x%2:%3").arg(r.width()).arg(r.height()).arg(radius);
}

} // namespace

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
        BlurCache::paint(painter, shape, shapeKey(slab, b.radius()),
            KeyboardBackdrop::shadowRadius / 2, b.shadowColor(),
            QPointF(0, KeyboardBackdrop::shadowOffsetY));
    }
    QLinearGradient g(slab.topLeft(), slab.bottomLeft());
    g.setColorAt(0, b.topColor().toQColor());
    g.setColorAt(1, b.bottomColor().toQColor());
    painter.fillPath(shape, g);
    painter.restore();
}

void paintSlab(QPainter &painter, const RGBBackdrop &b, const QRectF &area)
{
    if (b.labelsOnly)
        return;
    const QPainterPath shape = ModeFonts::roundedRect(area, RGBBackdrop::cornerRadius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    BlurCache::paint(painter, shape, shapeKey(area, RGBBackdrop::cornerRadius), 10.0 / 2,
        Color::gray(0, 0.4 * b.baseOpacity), QPointF(0, 5));
    QColor base = RGBBackdrop::baseColor().toQColor();
    base.setAlphaF(b.baseOpacity);
    painter.fillPath(shape, base);
    painter.restore();
}

void paintWaveCover(QPainter &painter, const RGBBackdrop &b, const QRectF &area)
{
    if (b.labelsOnly)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(ModeFonts::roundedRect(area, RGBBackdrop::cornerRadius), Qt::IntersectClip);
    painter.setOpacity(painter.opacity() * b.baseOpacity);
    painter.fillRect(area, Qt::white);
    painter.restore();
}

QLinearGradient waveGradient(const RGBBackdrop &b, const QRectF &area, double waveOffset)
{
    const RGBWave wave = b.wave(area.width());
    const double left = area.left() + waveOffset;
    QLinearGradient g(QPointF(left, 0), QPointF(left + 2 * area.width(), 0));
    for (const auto &[location, colour] : wave.stops())
        g.setColorAt(location, colour.toQColor());
    return g;
}

void paint(QPainter &painter, const RGBBackdrop &b, const QRectF &area, double waveOffset)
{
    if (b.labelsOnly)
        return;
    paintSlab(painter, b, area);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(ModeFonts::roundedRect(area, RGBBackdrop::cornerRadius), Qt::IntersectClip);
    painter.setOpacity(painter.opacity() * b.baseOpacity);
    painter.fillRect(area, waveGradient(b, area, waveOffset));
    painter.restore();
}

} // namespace fingora::BackdropPainter
