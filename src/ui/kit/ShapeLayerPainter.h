#pragma once
// Draws a list of shape layers (fills and inside strokes with colours or gradients, normal,
// plus-lighter or overlay blending) over one outline.

#include "model/renderer/KeyShape.h"
#include "model/renderer/ShapeLayer.h"

#include <QList>
#include <QPainter>

namespace fingora::ShapeLayerPainter {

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
