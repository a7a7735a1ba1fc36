#include "model/hands/HandsOverlayView.h"

#include "model/renderer/ColorsOnlyView.h"

namespace fingora {

double HandsOverlayView::overlayScale(const HandSettings &hands)
{
    return hands.overlayScale * hands.compactScale;
}

std::optional<QString> HandsOverlayView::pressedKeyName() const
{
    return ColorsOnlyView::highlightedKey(input.live);
}

double HandsOverlayView::layerOpacity() const
{
    return input.settings.hubOpen ? 1.0 : input.settings.overlayOpacity;
}

bool HandsOverlayView::handsWanted() const
{
    return input.settings.hands.showHandsOverlay || forceHands;
}

bool HandsOverlayView::showsHands() const
{
    return handsWanted() && !input.settings.hands.shortcutsOnlyMode;
}

bool HandsOverlayView::showsSeeThroughLetters() const
{
    return showsHands() && input.settings.hands.handSeeThroughLetters;
}

bool HandsOverlayView::showsPressedKeyLayer() const
{
    return showsHands() && input.settings.hands.showPressedKeyOnTop
        && !input.settings.hands.handSeeThroughLetters;
}

double HandsOverlayView::bottomInset() const
{
    return scale * (input.settings.hands.handExtendBelow ? 34 : 6);
}

MacKeyboardView HandsOverlayView::baseKeyboard() const
{
    const DisplaySettings &s = input.settings;
    const HandSettings &h = s.hands;
    MacKeyboardView k = ColorsOnlyView::keyboard(input, true, {});
    k.scale = scale;
    k.highlightedKey = pressedKeyName();
    k.secondaryHighlightedKey
        = h.onboardingSecondaryKey ? h.onboardingSecondaryKey : s.correctShiftHighlight;
    k.labelsOnly = false;
    k.soloLabelKey.reset();
    k.hideLabels = showsSeeThroughLetters();
    k.baseOpacity = layerOpacity();
    if (h.onboardingSpotlightFingers) {
        QSet<Finger> fingers;
        for (Finger f : *h.onboardingSpotlightFingers)
            fingers.insert(f);
        k.spotlightFingers = fingers;
    } else {
        k.spotlightFingers.reset();
    }
    k.homeRowSpotlight = coach.breathing || h.onboardingHomeRowSpotlight;
    k.typedText = input.live.typedText;
    k.typingBarMode = h.shortcutsOnlyMode ? TypingBarMode::off : s.typingBarMode;
    k.typingBarFade = 1 - coach.helpOpacity;
    k.appSkin.reset();
    k.appHotkeys.reset();
    k.toolHotkeyHints.clear();
    return k;
}

MacKeyboardView HandsOverlayView::seeThroughKeyboard() const
{
    MacKeyboardView k = baseKeyboard();
    k.frameStyle = KeyboardFrameStyle::metal;
    k.backPanel = BackPanelStyle::automatic;
    k.labelsOnly = true;
    k.soloLabelKey.reset();
    k.hideLabels = false;
    k.typedText.reset();
    k.typingBarMode = TypingBarMode::off;
    k.typingBarOpacity = 0.7;
    k.typingBarFade = 1.0;
    k.keyHighlightMode = KeyHighlightMode::finger;
    k.keyHighlightColor = Color(1, 1, 1);
    k.hotkeyHintStyle = HotkeyHintStyle::glow;
    k.hotkeyHintColor = Color(0, 0.478, 1);
    k.customScheme.reset();
    k.rgbSpeed = 1.0;
    return k;
}

MacKeyboardView HandsOverlayView::pressedKeyKeyboard() const
{
    MacKeyboardView k = seeThroughKeyboard();
    k.soloLabelKey = pressedKeyName().value_or(QString());
    return k;
}

HandRigView HandsOverlayView::rig() const
{
    HandRigView r;
    r.input = input;
    r.kbScale = scale;
    return r;
}

} // namespace fingora
