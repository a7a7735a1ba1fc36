#pragma once
// Draws the texts and symbols of key legends: single lines shrunk to fit, wrapped lines, symbols
// at a font size, designed legends, each with optional soft shadows.

#include "model/keymodel/KeyLegend.h"
#include "model/renderer/Color.h"
#include "model/renderer/TextStyle.h"

#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace fingora::LegendPainter {

// Text centred in `box` in one line (or up to `maxLines`), shrunk down to `minScale` of its size
// when it does not fit.
void text(QPainter &p, const QString &s, const QRectF &box, const TextStyle &style,
          const Color &color, int maxLines = 1, double minScale = 1.0);
// The text's natural size.
QSizeF textSize(const QString &s, const TextStyle &style);

// How a text is set in a box: its font size and its lines.
struct TextFit {
    double size = 0;
    QStringList lines;
    double lineHeight = 0;
    double height() const { return lines.size() * lineHeight; }
};
// The largest size from `style`'s down to `minSize` at which the text fits `box` in at most
// `maxLines` lines broken between words (no more lines than the box is high); where none does,
// `minSize`, a word too long for a line broken with a hyphen, and the last line shortened with
// an ellipsis. A text never shrinks past the point where it can no longer be read.
TextFit fit(
    const QString &s, const QSizeF &box, const TextStyle &style, int maxLines, double minSize);
// The fitted lines centred in `box`.
void fittedText(
    QPainter &p, const TextFit &fit, const QRectF &box, const TextStyle &style, const Color &color);
// A symbol drawn as tall as a glyph of `fontSize` (about 0.9 of it), centred on `center`.
void symbol(QPainter &p, const QString &name, QPointF center, double fontSize, const Color &color);
// A designed legend, drawn by KeyLegendView; `baseSize` is the key face's label size.
void customLegend(QPainter &p, const KeyLegend &legend, const QRectF &box, const Color &autoColor,
                  double baseSize);

} // namespace fingora::LegendPainter
