#pragma once
// Draws the fingers-only display mode: the two hands of finger circles with the key feedback
// badge between them. Sizes are the mode's fixed points.

#include "model/renderer/FingersOnlyView.h"

#include <QPainter>
#include <QSizeF>

namespace fingora {

namespace FingersOnlyPainter {

// The natural size of the mode's content.
QSizeF size(const FingersOnlyView &view);
void paint(QPainter &painter, const FingersOnlyView &view);

// Parts, each drawn with its top-left at the painter's origin.
QSizeF handSize();
void paintHand(QPainter &painter, const HandView &hand);
void paintCircle(QPainter &painter, const FingerCircle &circle, QPointF centre);
void paintBadge(QPainter &painter, const KeyFeedbackBadge &badge);

} // namespace FingersOnlyPainter

} // namespace fingora
