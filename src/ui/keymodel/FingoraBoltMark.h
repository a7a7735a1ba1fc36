#pragma once
// The product's bolt mark in one colour: the bolt outline filled, with a thin stroke of the
// same colour over it whose round joins soften the sharp corners.

#include "model/renderer/Color.h"

#include <QPainter>
#include <QRectF>

namespace fingora {

struct FingoraBoltMark {
    Color color;

    // The stroke's width for a mark drawn in `rect`: 5 % of its shorter side.
    static double lineWidth(const QRectF &rect);
    // Fills the whole of `rect` with the mark.
    void paint(QPainter &painter, const QRectF &rect) const;
};

} // namespace fingora
