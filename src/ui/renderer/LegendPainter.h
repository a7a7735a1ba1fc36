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
// when it does not fit, and shortened with an ellipsis where it still does not (see `fit`).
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
// `maxLines` lines (no more than the box is high), broken only where a line may break: between
// words, after a hyphen, between ideographs, never inside a word. Where none does, the text
// stays at `minSize`, or, while a single word is wider than a line, shrinks on down to
// `minWordSize` (when larger than zero); a word still too wide is shortened with an ellipsis,
// and so is the last line when the text needs more lines than it may have.
TextFit fit(const QString &s, const QSizeF &box, const TextStyle &style, int maxLines,
    double minSize, double minWordSize = 0);
// The fitted lines centred in `box`.
void fittedText(
    QPainter &p, const TextFit &fit, const QRectF &box, const TextStyle &style, const Color &color);
// A symbol drawn as tall as a glyph of `fontSize` (about 0.9 of it), centred on `center`.
void symbol(QPainter &p, const QString &name, QPointF center, double fontSize, const Color &color);
// A designed legend, drawn by KeyLegendView; `baseSize` is the key face's label size.
void customLegend(QPainter &p, const KeyLegend &legend, const QRectF &box, const Color &autoColor,
                  double baseSize);

} // namespace fingora::LegendPainter
