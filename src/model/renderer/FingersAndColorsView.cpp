#include "model/renderer/FingersAndColorsView.h"

#include "model/renderer/ColorsOnlyView.h"

#include <algorithm>

namespace fingora {

std::optional<Finger> FingersAndColorsView::highlightedFinger(Hand hand) const
{
    const LiveKeyValues &live = input.live;
    if (!live.lastKeyEvent || !live.showFeedback)
        return std::nullopt;
    const auto finger = input.settings.fingerMapping.finger(live.lastKeyEvent->normalizedKey());
    if (!finger || Fingers::hand(*finger) != hand)
        return std::nullopt;
    return finger;
}

CompactHandView FingersAndColorsView::handView(Hand hand) const
{
    return CompactHandView {
        hand, highlightedFinger(hand), input.live.showFeedback, input.settings.useColoredKeyboard};
}

double FingersAndColorsView::handOpacity(Hand hand) const
{
    const DisplaySettings &s = input.settings;
    if (s.hubOpen)
        return 1.0;
    // The stored strength, while the keyboard gets the effective one.
    if (input.live.showFeedback && highlightedFinger(hand))
        return std::max(s.overlayOpacity, s.highlightStrength);
    return s.overlayOpacity;
}

MacKeyboardView FingersAndColorsView::keyboard() const
{
    return ColorsOnlyView::keyboard(input, true, {});
}

} // namespace fingora
