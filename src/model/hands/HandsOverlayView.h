#pragma once
// The hands display mode as a value: the keyboard, the two drawn hands over it, the home-row
// coach's cue layer while a cue plays, and the two letter layers that bring key legends back
// above the hands. It decides which layers are present, what each keyboard is given, and how
// far the view reaches below the keyboard for the hands.

#include "model/hands/HandRigView.h"
#include "model/renderer/MacKeyboardView.h"

#include <optional>

namespace fingora {

// The coach's published values the mode reads.
struct CoachCueValues {
    bool isPlaying = false;
    bool breathing = false;
    double helpOpacity = 0;
    bool operator==(const CoachCueValues &) const = default;
};

struct HandsOverlayView {
    DisplayModeInput input;
    CoachCueValues coach;
    double scale = 1;
    // Hands and letter layers even while the hands setting is off (never in shortcuts-only
    // mode).
    bool forceHands = false;
    // The opacity of the keyboard drawings; the hands and the cue layer keep theirs (the hands
    // are drawn at the layer opacity, like the keys).
    double keyboardVisibility = 1;

    // The overlay's scale: the user's size times the compacting factor.
    static double overlayScale(const HandSettings &hands);

    std::optional<QString> pressedKeyName() const;
    double layerOpacity() const;
    bool handsWanted() const;
    bool showsHands() const;
    bool showsCoachLayer() const { return coach.isPlaying; }
    bool showsSeeThroughLetters() const;
    bool showsPressedKeyLayer() const;
    // Room below the keyboard: the hands reach into it when extended.
    double bottomInset() const;

    MacKeyboardView baseKeyboard() const;
    MacKeyboardView seeThroughKeyboard() const;
    MacKeyboardView pressedKeyKeyboard() const;
    HandRigView rig() const;
};

} // namespace fingora
