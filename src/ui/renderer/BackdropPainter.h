#pragma once
// Draws the plain and the rainbow chassis into the area the keyboard gives them.

#include "model/renderer/KeyboardBackdrop.h"
#include "model/renderer/RGBBackdrop.h"

#include <QPainter>
#include <QRectF>

namespace fingora::BackdropPainter {

void paint(QPainter &painter, const KeyboardBackdrop &backdrop, const QRectF &area);
// `waveOffset` is the wave's current slide (RGBWave::offset).
void paint(QPainter &painter, const RGBBackdrop &backdrop, const QRectF &area, double waveOffset);

} // namespace fingora::BackdropPainter
