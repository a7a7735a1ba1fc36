#pragma once
// Draws the fingers-only display mode: the two hands of finger circles with the key feedback
// badge between them. Sizes are the mode's fixed points.

#include "model/renderer/FingersOnlyView.h"

#include <QPainter>
#include <QSizeF>

#include <array>

namespace fingora {

namespace FingersOnlyPainter {

// Where the animations stand: how lit each finger's circle is (0 to 1, by finger raw value) and
// how much of its width the badge has.
struct Presentation {
    std::array<double, 10> lit {};
    double badgeWidth = 1;

    // Every animation at rest at the view's values.
    static Presentation settled(const FingersOnlyView &view);
};

// The size of the mode's content.
QSizeF size(const FingersOnlyView &view);
QSizeF size(const FingersOnlyView &view, const Presentation &presentation);
void paint(QPainter &painter, const FingersOnlyView &view);
void paint(QPainter &painter, const FingersOnlyView &view, const Presentation &presentation);

// The view's pieces, each drawn with its top-left at the painter's origin.
QSizeF handSize();
void paintHand(QPainter &painter, const HandView &hand, const Presentation &presentation);
// A circle `lit` of the way from its resting look to its lit one.
void paintCircle(QPainter &painter, const FingerCircle &circle, double lit, QPointF centre);
void paintBadge(QPainter &painter, const KeyFeedbackBadge &badge);

} // namespace FingersOnlyPainter

} // namespace fingora
