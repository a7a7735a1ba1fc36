#pragma once
// The fingers-and-colours display mode: the keyboard of the colours-only mode, without tool
// hints, under a small diagram of both hands that lights the finger of the last key.

#include "model/renderer/CompactHandView.h"
#include "model/renderer/DisplayModeInput.h"
#include "model/renderer/MacKeyboardView.h"

namespace fingora {

struct FingersAndColorsView {
    DisplayModeInput input;

    static constexpr double spacing = 12;
    static constexpr double handSpacing = 20;

    std::optional<Finger> highlightedFinger(Hand hand) const;
    CompactHandView handView(Hand hand) const;
    double handOpacity(Hand hand) const;
    MacKeyboardView keyboard() const;
};

} // namespace fingora
