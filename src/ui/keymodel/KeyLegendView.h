#pragma once
// Draws one designed key legend on a key face: a text, a symbol, the bolt mark or a stored
// picture, in the legend's own colour when it has one that reads, else in the automatic colour
// the key face chose. Sizes follow the face's base label size times the legend's scale.

#include "model/keymodel/KeyLegend.h"
#include "model/renderer/Color.h"

#include <QPainter>
#include <QRectF>

namespace fingora {

struct KeyLegendView {
    KeyLegend legend;
    // Used when the legend has no colour of its own.
    Color autoColor;
    // The key face's label size, in points.
    double baseSize = 17;

    // Draws the legend centred in `box`, the space the key face offers. An unknown symbol draws
    // nothing; an image legend whose picture cannot be loaded draws the "photo" symbol faded,
    // and the store is asked again on every call, so a picture that turns up later shows.
    void paint(QPainter &painter, const QRectF &box) const;

private:
    void paintText(QPainter &painter, const QRectF &box, const Color &color, double s) const;
    void paintImage(QPainter &painter, const QRectF &box, const Color &color, double s) const;
};

} // namespace fingora
