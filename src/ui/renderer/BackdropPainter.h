#pragma once
// Draws the plain and the rainbow chassis into the area the keyboard gives them.

#include "model/renderer/KeyboardBackdrop.h"
#include "model/renderer/RGBBackdrop.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRectF>

namespace fingora::BackdropPainter {

void paint(QPainter &painter, const KeyboardBackdrop &backdrop, const QRectF &area);
// `waveOffset` is the wave's current slide (RGBWave::offset).
void paint(QPainter &painter, const RGBBackdrop &backdrop, const QRectF &area, double waveOffset);

// The rainbow chassis in its parts, which `paint` lays one over the other: the slab with its
// shadow, which never moves; the shape the wave shows through, at the wave's opacity; and the
// wave's colours, which vary along x only.
void paintSlab(QPainter &painter, const RGBBackdrop &backdrop, const QRectF &area);
void paintWaveCover(QPainter &painter, const RGBBackdrop &backdrop, const QRectF &area);
QLinearGradient waveGradient(const RGBBackdrop &backdrop, const QRectF &area, double waveOffset);

} // namespace fingora::BackdropPainter
