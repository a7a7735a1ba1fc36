#include "model/hands/HandSettings.h"

#include "model/app/AppState.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "model/practice/PracticeSettings.h"
#include "model/shortcuts/ShortcutSettings.h"

namespace fingora {

namespace {

// The drill's key at the engine's index while the line runs.
std::optional<QString> nextKey(const std::optional<PracticeDrill> &drill, int index)
{
    if (!drill || index < 0 || index >= drill->keys.size())
        return std::nullopt;
    return drill->keys.at(index);
}

} // namespace

HandSettings HandSettings::from(const AppState &state)
{
    const HandsAndCoachSettings &hands = state.handsAndCoachSettings();
    HandSettings h;
    h.showHandsOverlay = hands.showHandsOverlay();
    h.shortcutsOnlyMode = state.shortcutSettings().shortcutsOnlyMode();
    h.handExtendBelow = hands.handExtendBelow();
    h.handSeeThroughLetters = hands.handSeeThroughLetters();
    h.showPressedKeyOnTop = hands.showPressedKeyOnTop();
    h.showLetterOnFingertip = hands.showLetterOnFingertip();
    h.overlayScale = state.shownOverlayScale();
    h.compactScale = state.compactScale();

    h.handPerFingerColors = hands.handPerFingerColors();
    h.handPerFingerStyle = hands.handPerFingerStyle();
    h.handFillColor = hands.handFillColor();
    h.handStrokeColor = hands.handStrokeColor();
    h.handFillOpacity = hands.handFillOpacity();
    h.handStrokeOpacity = hands.handStrokeOpacity();
    h.handActiveColor = hands.handActiveColor();
    h.handActiveColorMode = hands.handActiveColorMode();
    h.handFloatFade = hands.handFloatFade();
    h.dimHandsOnShortcuts = state.shortcutSettings().dimHandsOnShortcuts();
    for (Finger f : Fingers::allCases) {
        const auto i = std::size_t(Fingers::rawValue(f));
        h.perFingerColors[i] = state.handPerFingerColor(f);
        h.activeFingerColors[i] = state.activeFingerColor(f);
    }

    h.hubExercise = state.hubExercise();
    h.anticipateNextKey = hands.anticipateNextKey();
    h.practiceLevel = state.practiceSettings().practiceLevel();
    h.useOppositeShift = state.overlaySettings().useOppositeShift();
    h.fixedTextGuidanceActive = state.fixedTextGuidanceActive();
    h.adaptiveGuidanceActive = state.adaptiveGuidanceActive();
    h.ladderGuidanceActive = state.ladderGuidanceActive();

    h.onboardingSecondaryKey = state.onboardingSecondaryKey();
    h.onboardingKeepsHomeFingers = state.onboardingKeepsHomeFingers();
    h.onboardingSpotlightFingers = state.onboardingSpotlightFingers();
    h.onboardingHomeRowSpotlight = state.onboardingHomeRowSpotlight();

    if (state.practice)
        h.ladderNextKey = nextKey(state.practice->drill(), state.practice->index());
    h.adaptiveNextKey = nextKey(state.adaptive.drill(), state.adaptive.index());
    h.fixedTextNextKey = nextKey(state.fixedText.drill(), state.fixedText.index());
    h.arcadeNextKey = state.arcade.nextKey();
    h.sushiNextKey = state.sushi.nextKey();
    h.arcadeWrongKey = state.arcade.wrongKey();
    h.sushiWrongKey = state.sushi.wrongKey();
    return h;
}

} // namespace fingora
