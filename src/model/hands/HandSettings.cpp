#include "model/hands/HandSettings.h"

#include "model/app/AppState.h"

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
    HandSettings h;
    h.showHandsOverlay = state.showHandsOverlay();
    h.shortcutsOnlyMode = state.shortcutsOnlyMode();
    h.handExtendBelow = state.handExtendBelow();
    h.handSeeThroughLetters = state.handSeeThroughLetters();
    h.showPressedKeyOnTop = state.showPressedKeyOnTop();
    h.showLetterOnFingertip = state.showLetterOnFingertip();
    h.overlayScale = state.overlayScale();
    h.compactScale = state.compactScale();

    h.handPerFingerColors = state.handPerFingerColors();
    h.handPerFingerStyle = state.handPerFingerStyle();
    h.handFillColor = state.handFillColor();
    h.handStrokeColor = state.handStrokeColor();
    h.handFillOpacity = state.handFillOpacity();
    h.handStrokeOpacity = state.handStrokeOpacity();
    h.handActiveColor = state.handActiveColor();
    h.handActiveColorMode = state.handActiveColorMode();
    h.handFloatFade = state.handFloatFade();
    h.dimHandsOnShortcuts = state.dimHandsOnShortcuts();
    for (Finger f : Fingers::allCases) {
        const auto i = std::size_t(Fingers::rawValue(f));
        h.perFingerColors[i] = state.handPerFingerColor(f);
        h.activeFingerColors[i] = state.activeFingerColor(f);
    }

    h.hubExercise = state.hubExercise();
    h.anticipateNextKey = state.anticipateNextKey();
    h.practiceLevel = state.practiceLevel();
    h.useOppositeShift = state.useOppositeShift();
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
