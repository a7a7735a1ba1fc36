#include "model/renderer/HandView.h"

namespace fingora {

QString HandView::label() const
{
    return hand == Hand::left ? QStringLiteral("Venstre") : QStringLiteral("Høyre");
}

FingerCircle HandView::circle(Finger f) const
{
    return FingerCircle {f, highlightedFinger == f, showFeedback, useColors};
}

std::array<FingerCircle, 4> HandView::fingerCircles() const
{
    if (hand == Hand::left) {
        return {circle(Finger::leftPinky), circle(Finger::leftRing), circle(Finger::leftMiddle),
            circle(Finger::leftIndex)};
    }
    return {circle(Finger::rightIndex), circle(Finger::rightMiddle), circle(Finger::rightRing),
        circle(Finger::rightPinky)};
}

FingerCircle HandView::thumbCircle() const
{
    return circle(hand == Hand::left ? Finger::leftThumb : Finger::rightThumb);
}

} // namespace fingora
