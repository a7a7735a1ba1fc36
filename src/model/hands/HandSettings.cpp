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
    HandSettings h;
    h.showHandsOverlay = state.handsAndCoachSettings().showHandsOverlay();
    h.shortcutsOnlyMode = state.shortcutSettings().shortcutsOnlyMode();
    h.handExtendBelow = state.handsAndCoachSettings().handExtendBelow();
    h.handSeeThroughLetters = state.handsAndCoachSettings().handSeeThroughLetters();
    h.showPressedKeyOnTop = state.handsAndCoachSettings().showPressedKeyOnTop();
    h.showLetterOnFingertip = state.handsAndCoachSettings().showLetterOnFingertip();
    h.overlayScale = state.overlaySettings().overlayScale();
    h.compactScale = state.compactScale();

    h.handPerFingerColors = state.handsAndCoachSettings().handPerFingerColors();
    h.handPerFingerStyle = state.handsAndCoachSettings().handPerFingerStyle();
    h.handFillColor = state.handsAndCoachSettings().handFillColor();
    h.handStrokeColor = state.handsAndCoachSettings().handStrokeColor();
    h.handFillOpacity = state.handsAndCoachSettings().handFillOpacity();
    h.handStrokeOpacity = state.handsAndCoachSettings().handStrokeOpacity();
    h.handActiveColor = state.handsAndCoachSettings().handActiveColor();
    h.handActiveColorMode = state.handsAndCoachSettings().handActiveColorMode();
    h.handFloatFade = state.handsAndCoachSettings().handFloatFade();
    h.dimHandsOnShortcuts = state.shortcutSettings().dimHandsOnShortcuts();
    for (Finger f : Fingers::allCases) {
        const auto i = std::size_t(Fingers::rawValue(f));
        h.perFingerColors[i] = state.handPerFingerColor(f);
        h.activeFingerColors[i] = state.activeFingerColor(f);
    }

    h.hubExercise = state.hubExercise();
    h.anticipateNextKey = state.handsAndCoachSettings().anticipateNextKey();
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
