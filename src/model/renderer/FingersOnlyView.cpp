#include "model/renderer/FingersOnlyView.h"

#include "model/renderer/DisplayModeInput.h"

#include <algorithm>

namespace fingora {

FingersOnlyView FingersOnlyView::make(const DisplayModeInput &input)
{
    const DisplaySettings &s = input.settings;
    return FingersOnlyView {input.live.showFeedback, input.live.lastKeyEvent, s.fingerMapping,
        s.useColoredKeyboard, s.hubOpen, s.overlayOpacity, s.highlightStrength, s.keyFeedbackMode};
}

std::optional<Finger> FingersOnlyView::eventFinger() const
{
    if (!lastKeyEvent)
        return std::nullopt;
    return fingerMapping.finger(lastKeyEvent->normalizedKey());
}

std::optional<Finger> FingersOnlyView::highlightedFinger(Hand hand) const
{
    const auto finger = eventFinger();
    if (!finger || !showFeedback)
        return std::nullopt;
    if (Fingers::hand(*finger) != hand)
        return std::nullopt;
    return finger;
}

HandView FingersOnlyView::handView(Hand hand) const
{
    return HandView {hand, highlightedFinger(hand), showFeedback, useColoredKeyboard};
}

KeyFeedbackBadge FingersOnlyView::badge() const
{
    return KeyFeedbackBadge {lastKeyEvent, eventFinger(), showFeedback, useColoredKeyboard};
}

double FingersOnlyView::handOpacity(Hand hand) const
{
    if (hubOpen)
        return 1.0;
    if (showFeedback && highlightedFinger(hand))
        return std::max(overlayOpacity, highlightStrength);
    return overlayOpacity;
}

double FingersOnlyView::badgeOpacity() const
{
    if (keyFeedbackMode == KeyFeedbackMode::off)
        return 0;
    if (hubOpen)
        return 1.0;
    return showFeedback ? std::max(overlayOpacity, highlightStrength) : overlayOpacity;
}

} // namespace fingora
