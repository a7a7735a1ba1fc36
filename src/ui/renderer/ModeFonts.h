#pragma once
// The fonts and rounded outlines the display-mode painters use, in one place so every mode
// draws its texts alike.

#include <QFont>
#include <QPainterPath>
#include <QRectF>

namespace fingora::ModeFonts {

// The system font at a point size and weight.
QFont system(double pointSize, QFont::Weight weight = QFont::Normal);
// The rounded design, for key labels and tiles.
QFont rounded(double pointSize, QFont::Weight weight = QFont::Normal);
QFont monospaced(double pointSize, QFont::Weight weight = QFont::Normal);
// Text styles: caption (12), second caption (11), headline (13 semibold).
QFont caption();
QFont caption2();
QFont headline();

// A rounded rectangle with smooth (continuous) corners.
QPainterPath roundedRect(const QRectF &rect, double radius);

} // namespace fingora::ModeFonts
