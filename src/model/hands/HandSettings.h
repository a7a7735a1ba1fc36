#pragma once
// What the drawn hands, the hands display mode and its coach layer read beyond the keyboard's
// own settings: the hand look, the letter layers, the tour's hand controls, the exercise that
// may expect a next key, and the key each practice engine and game expects next.

#include "model/app/AppEnums.h"
#include "model/keymodel/Finger.h"
#include "model/practice/PracticeLevel.h"
#include "model/renderer/ActiveFingerColorMode.h"
#include "model/renderer/Color.h"
#include "model/renderer/PerFingerStyle.h"

#include <QString>

#include <array>
#include <optional>
#include <set>

namespace fingora {

class AppState;

struct HandSettings {
    bool showHandsOverlay = true;
    bool shortcutsOnlyMode = false;
    bool handExtendBelow = true;
    bool handSeeThroughLetters = false;
    bool showPressedKeyOnTop = true;
    bool showLetterOnFingertip = false;
    double overlayScale = 0.85;
    double compactScale = 1;

    bool handPerFingerColors = true;
    PerFingerStyle handPerFingerStyle = PerFingerStyle::circle;
    Color handFillColor = Color(0, 0, 0, 1);
    Color handStrokeColor = Color(1, 1, 1, 1);
    double handFillOpacity = 0.4;
    double handStrokeOpacity = 0.6;
    Color handActiveColor = Color(0.2, 0.78, 0.31, 1);
    ActiveFingerColorMode handActiveColorMode = ActiveFingerColorMode::finger;
    bool handFloatFade = true;
    bool dimHandsOnShortcuts = true;
    // The settings state's hand colour and active colour of each finger, by finger raw value.
    std::array<std::optional<Color>, 10> perFingerColors {};
    std::array<Color, 10> activeFingerColors {};

    HubExercise hubExercise = HubExercise::chooser;
    bool anticipateNextKey = true;
    PracticeLevel practiceLevel = PracticeLevel::beginner;
    bool useOppositeShift = true;
    bool fixedTextGuidanceActive = false;
    bool adaptiveGuidanceActive = false;
    bool ladderGuidanceActive = false;

    std::optional<QString> onboardingSecondaryKey;
    bool onboardingKeepsHomeFingers = false;
    std::optional<std::set<Finger>> onboardingSpotlightFingers;
    bool onboardingHomeRowSpotlight = false;

    // The key each engine expects next (the drill's key at its index while the line runs), as
    // the engine names it; none when it expects nothing.
    std::optional<QString> ladderNextKey;
    std::optional<QString> adaptiveNextKey;
    std::optional<QString> fixedTextNextKey;
    std::optional<QString> arcadeNextKey;
    std::optional<QString> sushiNextKey;
    std::optional<QString> arcadeWrongKey;
    std::optional<QString> sushiWrongKey;

    static HandSettings from(const AppState &state);

    bool operator==(const HandSettings &) const = default;
};

} // namespace fingora
