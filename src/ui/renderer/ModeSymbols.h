#pragma once
// Draws a named symbol image (the figures' and buttons' icons) into a box in one colour.

#include "model/renderer/Color.h"

#include <QPainter>
#include <QRectF>
#include <QString>

namespace fingora::ModeSymbols {

void paint(QPainter &painter, const QString &name, const QRectF &box, const Color &color);

} // namespace fingora::ModeSymbols
