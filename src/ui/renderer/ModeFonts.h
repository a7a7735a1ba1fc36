#pragma once
// The fonts and rounded outlines the display-mode painters use, in one place so every mode
// draws its texts alike: the drawing kit's font roles at the modes' text styles.

#include "model/renderer/TextStyle.h"

#include <QFont>
#include <QPainterPath>
#include <QRectF>

namespace fingora::ModeFonts {

// The system font at a point size and weight.
QFont system(double pointSize, FontWeight weight = FontWeight::regular);
// The rounded design, for key labels and tiles.
QFont rounded(double pointSize, FontWeight weight = FontWeight::regular);
// The monospaced design, for typed text.
QFont monospaced(double pointSize, FontWeight weight = FontWeight::regular);
// Text styles: caption (12), second caption (11), headline (13 semibold).
QFont caption();
QFont caption2();
QFont headline();

// A rounded rectangle with continuous corners.
QPainterPath roundedRect(const QRectF &rect, double radius);

} // namespace fingora::ModeFonts
