#pragma once
// Draws the texts and symbols of key legends: single lines shrunk to fit, wrapped lines, symbols
// at a font size, designed legends, each with optional soft shadows.

#include "model/keymodel/KeyLegend.h"
#include "model/renderer/Color.h"
#include "model/renderer/TextStyle.h"

#include <QPainter>
#include <QRectF>
#include <QString>

namespace fingora::LegendPainter {

// Text centred in `box` in one line (or up to `maxLines`), shrunk down to `minScale` of its size
// when it does not fit.
void text(QPainter &p, const QString &s, const QRectF &box, const TextStyle &style,
          const Color &color, int maxLines = 1, double minScale = 1.0);
// The text's natural size.
QSizeF textSize(const QString &s, const TextStyle &style);
// A symbol drawn as tall as a glyph of `fontSize` (about 0.9 of it), centred on `center`.
void symbol(QPainter &p, const QString &name, QPointF center, double fontSize, const Color &color);
// A designed legend, drawn by KeyLegendView; `baseSize` is the key face's label size.
void customLegend(QPainter &p, const KeyLegend &legend, const QRectF &box, const Color &autoColor,
                  double baseSize);

} // namespace fingora::LegendPainter
