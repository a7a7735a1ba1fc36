#include "ui/kit/ShapeLayerPainter.h"

#include <utility>

namespace fingora::ShapeLayerPainter {

namespace {
thread_local bool coverageOnly = false;
} // namespace

CoverageOnly::CoverageOnly()
    : m_was(std::exchange(coverageOnly, true))
{ }

CoverageOnly::~CoverageOnly()
{
    coverageOnly = m_was;
}

QBrush brush(const ShapePaint &paint, const QRectF &rect)
{
    if (const auto *c = std::get_if<Color>(&paint))
        return QBrush(c->toQColor());
    if (const auto *l = std::get_if<LinearGradient>(&paint))
        return QBrush(l->toQGradient(rect));
    return QBrush(std::get<RadialGradient>(paint).toQGradient(rect));
}

QPainter::CompositionMode compositionMode(LayerBlend blend)
{
    switch (blend) {
    case LayerBlend::plusLighter:
        return QPainter::CompositionMode_Plus;
    case LayerBlend::overlay:
        return QPainter::CompositionMode_Overlay;
    case LayerBlend::normal:
        break;
    }
    return QPainter::CompositionMode_SourceOver;
}

namespace {

void drawLayer(QPainter &p, const QPainterPath &fillPath, const QPainterPath &strokePath,
               const QRectF &rect, const ShapeLayer &layer)
{
    if (layer.opacity <= 0 || (coverageOnly && layer.blend == LayerBlend::plusLighter))
        return;
    if (layer.kind == ShapeLayer::Kind::strokeInside && layer.lineWidth <= 0)
        return;
    p.save();
    p.setOpacity(p.opacity() * std::min(layer.opacity, 1.0));
    p.setCompositionMode(compositionMode(layer.blend));
    if (layer.kind == ShapeLayer::Kind::fill) {
        p.fillPath(fillPath, brush(layer.paint, rect));
    } else {
        QPen pen(brush(layer.paint, rect), layer.lineWidth, Qt::SolidLine, Qt::FlatCap,
                 Qt::MiterJoin);
        pen.setMiterLimit(10);
        p.strokePath(strokePath, pen);
    }
    p.restore();
}

} // namespace

void paint(QPainter &painter, const KeyShape &shape, const QRectF &rect,
           const QList<ShapeLayer> &layers)
{
    const QPainterPath outline = KeyShapes::path(shape, rect);
    for (const ShapeLayer &layer : layers) {
        const QPainterPath stroke = layer.kind == ShapeLayer::Kind::strokeInside
            ? KeyShapes::path(shape, rect, layer.lineWidth / 2)
            : QPainterPath();
        drawLayer(painter, outline, stroke, rect, layer);
    }
}

void paint(QPainter &painter, const QPainterPath &path, const QRectF &rect,
           const QList<ShapeLayer> &layers)
{
    for (const ShapeLayer &layer : layers) {
        if (layer.kind == ShapeLayer::Kind::strokeInside) {
            // Without an inset form of the outline, a stroke twice as wide clipped to it stays
            // inside the same way.
            painter.save();
            painter.setClipPath(path, Qt::IntersectClip);
            ShapeLayer doubled = layer;
            doubled.lineWidth *= 2;
            drawLayer(painter, path, path, rect, doubled);
            painter.restore();
        } else {
            drawLayer(painter, path, path, rect, layer);
        }
    }
}

} // namespace fingora::ShapeLayerPainter
