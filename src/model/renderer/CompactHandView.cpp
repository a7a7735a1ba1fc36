#include "model/renderer/CompactHandView.h"

#include "model/renderer/FingerColors.h"
#include "model/renderer/SystemColors.h"

#include <QCoreApplication>

namespace fingora {

double CompactHandView::diameter(Finger finger)
{
    switch (finger) {
    case Finger::leftPinky:
    case Finger::rightPinky:
    case Finger::leftThumb:
    case Finger::rightThumb:
        return 18;
    case Finger::leftRing:
    case Finger::rightRing:
    case Finger::leftIndex:
    case Finger::rightIndex:
        return 22;
    case Finger::leftMiddle:
    case Finger::rightMiddle:
        return 26;
    }
    return 18;
}

Color CompactHandView::fingerColor(Finger finger, bool isHighlighted) const
{
    if (!isHighlighted)
        return withOpacity(SystemColors::gray, 0.3);
    return useColors ? FingerColors::palette()[finger] : Color::gray(1.0, 0.8);
}

std::array<CompactHandView::Dot, 4> CompactHandView::fingerDots() const
{
    const std::array<Finger, 4> order = hand == Hand::left
        ? std::array<Finger, 4> {Finger::leftPinky, Finger::leftRing, Finger::leftMiddle,
            Finger::leftIndex}
        : std::array<Finger, 4> {
            Finger::rightIndex, Finger::rightMiddle, Finger::rightRing, Finger::rightPinky};
    std::array<Dot, 4> dots {};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Finger f = order[i];
        const bool lit = highlightedFinger == f;
        const Color ring = useColors ? FingerColors::palette()[f] : Color::gray(1.0, 0.8);
        dots[i] = Dot {f, lit, diameter(f), fingerColor(f, lit), lit ? ring : Color(),
            lit && showFeedback ? 1.3 : 1.0};
    }
    return dots;
}

CompactHandView::Dot CompactHandView::thumbDot() const
{
    const Finger thumb = hand == Hand::left ? Finger::leftThumb : Finger::rightThumb;
    const bool lit = highlightedFinger == thumb;
    return Dot {
        thumb, lit, 18, fingerColor(thumb, lit), std::nullopt, lit && showFeedback ? 1.3 : 1.0};
}

QString CompactHandView::letter() const
{
    const char *key = hand == Hand::left ? "V" : "H";
    return QCoreApplication::translate("CompactHandView", key);
}

} // namespace fingora
