#pragma once
// The content of the settings window's action buttons: a symbol image and a translated text in
// one row, drawn centred in a box.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace fingora::IconTextLabel {

// The row's width for the symbol (as tall as the font's pixel size), the gap and the text.
double width(const QString &text, const QFont &font, double spacing);
void paint(QPainter &painter, const QRectF &box, const QString &symbol, const QString &text,
    const QFont &font, const QColor &color, double spacing);

} // namespace fingora::IconTextLabel
