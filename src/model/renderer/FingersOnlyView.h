#pragma once
// The fingers-only display mode: the two hands as rows of finger circles with the key feedback
// badge between them. The finger of the last key, by the finger mapping, lights on its hand
// while the feedback shows.

#include "model/app/AppEnums.h"
#include "model/keymodel/Finger.h"
#include "model/keymodel/FingerMapping.h"
#include "model/keymodel/KeyEvent.h"
#include "model/renderer/HandView.h"
#include "model/renderer/KeyFeedbackBadge.h"

#include <optional>

namespace fingora {

struct DisplayModeInput;

struct FingersOnlyView {
    // Live key state.
    bool showFeedback = false;
    std::optional<KeyEvent> lastKeyEvent;
    // Settings.
    FingerMapping fingerMapping;
    bool useColoredKeyboard = true;
    bool hubOpen = false;
    double overlayOpacity = 1;
    double highlightStrength = 1;
    KeyFeedbackMode keyFeedbackMode = KeyFeedbackMode::keyAndFinger;

    static FingersOnlyView make(const DisplayModeInput &input);

    static constexpr double spacing = 20;
    static constexpr double inset = 16;
    static constexpr double badgeAnimationSeconds = 0.2;

    // The mapped finger of the last key, while the feedback shows and when it is on this hand.
    std::optional<Finger> highlightedFinger(Hand hand) const;
    // The mapped finger of the last key, whatever the feedback says.
    std::optional<Finger> eventFinger() const;

    HandView handView(Hand hand) const;
    KeyFeedbackBadge badge() const;
    double handOpacity(Hand hand) const;
    double badgeOpacity() const;
    // The badge keeps its width unless key feedback is off.
    bool badgeCollapsed() const { return keyFeedbackMode == KeyFeedbackMode::off; }
};

} // namespace fingora
