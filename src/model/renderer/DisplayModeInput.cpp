#include "model/renderer/DisplayModeInput.h"

#include "model/app/AppState.h"
#include "model/counter/CounterSettings.h"
#include "model/hands/HandRig.h"
#include "model/input/InputSettings.h"
#include "model/keymodel/TouchIDHardware.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/shortcuts/AppShortcutModifiers.h"

namespace fingora {

LiveKeyValues DisplayModeInput::liveValues(const LiveKeyState &live)
{
    return LiveKeyValues {live.showFeedback(), live.lastKeyEvent(), live.activeModifiers(),
        live.heldModifierKeys(), live.typedText()};
}

CustomColorScheme DisplayModeInput::customScheme(const AppState &state)
{
    const KeyboardLookSettings &look = state.keyboardLookSettings();
    CustomColorScheme s;
    for (auto it = look.customFingerColors().cbegin(); it != look.customFingerColors().cend(); ++it)
        s.fingerColors.insert(it.key(), it.value());
    for (auto it = look.customKeyColors().cbegin(); it != look.customKeyColors().cend(); ++it)
        s.keyColors.insert(it.key(), it.value());
    s.borderColor = look.customBorderColor();
    s.borderEnabled = look.customBorderEnabled();
    s.backPanelColor = look.customBackPanelColor();
    s.frameColor = look.customFrameColor();
    for (auto it = look.customKeyLegends().cbegin(); it != look.customKeyLegends().cend(); ++it)
        s.keyLegends.insert(it.key(), it.value());
    return s;
}

DisplayModeInput DisplayModeInput::from(AppState &state, const KeyboardLayoutSource &layout)
{
    DisplayModeInput input;
    DisplaySettings &s = input.settings;
    s.fingerMapping = state.fingerMapping;
    s.correctShiftHighlight = state.correctShiftHighlight();
    s.effectiveShowFunctionRow = state.effectiveShowFunctionRow();
    s.effectiveShowNumberRow = state.effectiveShowNumberRow();
    s.effectiveShowSpaceRow = state.effectiveShowSpaceRow();
    s.keyboardColorMode = state.keyboardLookSettings().keyboardColorMode();
    s.keyboardTheme = state.keyboardLookSettings().keyboardTheme();
    s.effectiveKeyLabelColor = state.effectiveKeyLabelColor();
    s.keyLabelColorMode = state.keyboardLookSettings().keyLabelColorMode();
    s.keyboardLook = state.keyboardLookSettings().keyboardLook();
    s.keyboardFrameStyle = state.keyboardLookSettings().keyboardFrameStyle();
    s.keyboardBackPanel = state.keyboardLookSettings().keyboardBackPanel();
    s.glassConfig = state.glassConfig();
    s.keyHighlightMode = state.keyboardLookSettings().keyHighlightMode();
    s.keyHighlightColor = state.keyboardLookSettings().keyHighlightColor();
    s.hotkeyHintStyle = state.keyboardLookSettings().hotkeyHintStyle();
    s.hotkeyHintColor = state.keyboardLookSettings().hotkeyHintColor();
    s.customScheme = customScheme(state);
    s.rgbSpeed = state.keyboardLookSettings().rgbSpeed();
    s.highlightStrength = state.overlaySettings().highlightStrength();
    s.effectiveHighlightStrength = state.effectiveHighlightStrength();
    s.overlayOpacity = state.overlaySettings().overlayOpacity();
    s.hubOpen = state.hubOpen();
    s.useColoredKeyboard = state.overlaySettings().useColoredKeyboard();
    s.keyFeedbackMode = state.overlaySettings().keyFeedbackMode();
    s.hotkeyMapping = state.hotkeyMapping();
    s.keyLabels = state.keyLabels();
    s.showHotkeyHints = state.overlaySettings().showHotkeyHints();
    s.keyboardFormOverride = int(state.keyboardLookSettings().keyboardFormOverride());
    // Detected only when no form is chosen, so choosing one never touches the hardware.
    if (s.keyboardFormOverride < 1 || s.keyboardFormOverride > 3)
        s.detectedForm = KeyboardForms::detected(layout);
    s.touchIDOverride = int(state.keyboardLookSettings().touchIDOverride());
    s.touchIDPresent = TouchIDHardware::isPresent();
    s.typingBarMode = state.inputSettings().typingBarMode();
    s.typingBarOpacity = state.inputSettings().typingBarOpacity();
    if (const auto &profile = state.activeAppProfile()) {
        s.appHotkeys = AppShortcutModifiers::linuxHotkeys(*profile);
        if (state.appShortcutsUseTheme())
            s.appSkin = AppShortcutModifiers::skin(*profile, state.activeAppIcon());
        const auto tool = state.selectedToolFocusKey() ? state.selectedToolFocusKey()
                                                       : state.inferredToolKey();
        if (const auto mode = profile->toolFocusMode(tool)) {
            DisplaySettings::ToolFocus focus {mode->symbolName, {}};
            for (ToolFocusHotkey hotkey : mode->hotkeys) {
                if (hotkey.modifiers)
                    hotkey.modifiers = AppShortcutModifiers::onLinux(*hotkey.modifiers);
                focus.hotkeys << hotkey;
            }
            s.toolFocus = focus;
        }
    }
    s.statistics = &state.statistics;
    s.speedUnit = int(state.counterSettings().speedUnit());
    s.backspaceFingertip = HandRig::backspaceFingertip();
    s.hands = HandSettings::from(state);
    input.live = liveValues(state.live);
    return input;
}

} // namespace fingora
