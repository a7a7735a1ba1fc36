#pragma once
// Draws a list of shape layers (fills and inside strokes with colours or gradients, normal,
// plus-lighter or overlay blending) over one outline.

#include "model/renderer/KeyShape.h"
#include "model/renderer/ShapeLayer.h"

#include <QList>
#include <QPainter>

namespace fingora::ShapeLayerPainter {

// While one is alive on its thread, layers that add light (plus-lighter) are left out: what is
// drawn then is how much of the backdrop a drawing covers, which such layers do not change.
class CoverageOnly {
public:
    CoverageOnly();
    ~CoverageOnly();
    CoverageOnly(const CoverageOnly &) = delete;
    CoverageOnly &operator=(const CoverageOnly &) = delete;

private:
    bool m_was;
};

QBrush brush(const ShapePaint &paint, const QRectF &rect);
QPainter::CompositionMode compositionMode(LayerBlend blend);
// `rect` is the shape's frame: gradients' unit points refer to it.
void paint(QPainter &painter, const KeyShape &shape, const QRectF &rect,
           const QList<ShapeLayer> &layers);
// The same over a ready-made outline, for shapes other than keys; strokes inside are clipped to
// the outline.
void paint(QPainter &painter, const QPainterPath &path, const QRectF &rect,
           const QList<ShapeLayer> &layers);

} // namespace fingora::ShapeLayerPainter
