#pragma once
// Draws the small two-hand diagram of the fingers-and-colours mode.

#include "model/renderer/FingersAndColorsView.h"

#include <QPainter>
#include <QSizeF>

#include <array>

namespace fingora::CompactHandsPainter {

QSizeF handSize();
// Both hands side by side, 20 points apart.
QSizeF size();
// How lit each finger's dot is, 0 to 1 by finger raw value; none draws the view's own state.
using LitAmounts = std::array<double, 10>;
LitAmounts settled(const FingersAndColorsView &view);
void paintHand(QPainter &painter, const CompactHandView &hand, const LitAmounts &lit);
void paint(QPainter &painter, const FingersAndColorsView &view);
void paint(QPainter &painter, const FingersAndColorsView &view, const LitAmounts &lit);
// Centre of a finger's dot within the two-hand diagram.
QPointF dotCentre(Finger finger);

} // namespace fingora::CompactHandsPainter
