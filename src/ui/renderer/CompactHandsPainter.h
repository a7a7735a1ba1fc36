#pragma once
// Draws the small two-hand diagram of the fingers-and-colours mode.

#include "model/renderer/FingersAndColorsView.h"

#include <QPainter>
#include <QSizeF>

namespace fingora::CompactHandsPainter {

QSizeF handSize();
// Both hands side by side, 20 points apart.
QSizeF size();
void paintHand(QPainter &painter, const CompactHandView &hand);
void paint(QPainter &painter, const FingersAndColorsView &view);
// Centre of a finger's dot within the two-hand diagram.
QPointF dotCentre(Finger finger);

} // namespace fingora::CompactHandsPainter
