#pragma once
// The sizes and frames a key legend is drawn at, from the key face's base label size and the
// legend's scale (s = scale x base size). Pure geometry, so the drawing stays a thin layer.

#include "model/keymodel/KeyLegend.h"
#include "model/renderer/Color.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

namespace fingora::KeyLegendLayout {

// A text legend may shrink down to this fraction of its size to fit its line.
inline constexpr double minTextScale = 0.35;
// The missing-picture placeholder is drawn at this opacity of the legend colour.
inline constexpr double placeholderOpacity = 0.5;
// The symbol standing in for an image legend whose picture cannot be loaded.
inline constexpr char16_t placeholderSymbol[] = u"photo";

// s: the legend's scale times the key face's base size.
double legendSize(const KeyLegend &legend, double baseSize);
// Characters as the user sees them (grapheme clusters), so "é" written with a combining accent
// or a flag emoji counts as one.
int perceivedLength(const QString &text);
// The font size of a text legend: s below 2 characters, 0.8 s below 4, 0.62 s otherwise.
double textFontSize(const QString &text, double s);
// The empty margin left and right of a text legend.
double textInset(double baseSize);
// The factor (between minScale and 1) that makes a line `naturalWidth` wide fit `available`.
double fitScale(double naturalWidth, double available, double minScale = minTextScale);
// The font sizes of a symbol legend and of the missing-picture placeholder.
double symbolFontSize(double s);
double placeholderFontSize(double s);
// The legend colour at the placeholder's opacity.
Color placeholderColor(const Color &legendColor);
// The side of the square a symbol of `fontSize` is drawn in: about as tall as its capitals.
double symbolSide(double fontSize);
// The square a symbol of `fontSize` occupies, centred in `box`.
QRectF symbolRect(const QRectF &box, double fontSize);
// The bolt mark's frame: the whole width the key face offers, 1.05 s high, centred.
QRectF brandRect(const QRectF &box, double s);
// A picture of `imageSize` stretched to the largest size of its own aspect that fits both the
// box and 1.7 s x 1.25 s, centred in the box; empty for an empty picture or box.
QRectF imageRect(const QSizeF &imageSize, const QRectF &box, double s);

} // namespace fingora::KeyLegendLayout
