#include "model/renderer/DisplayModeInput.h"

#include "model/app/AppState.h"
#include "model/hands/HandRig.h"
#include "model/keymodel/TouchIDHardware.h"
#include "model/shortcuts/AppShortcutModifiers.h"

namespace fingora {

LiveKeyValues DisplayModeInput::liveValues(const LiveKeyState &live)
{
    return LiveKeyValues {live.showFeedback(), live.lastKeyEvent(), live.activeModifiers(),
        live.heldModifierKeys(), live.typedText()};
}

CustomColorScheme DisplayModeInput::customScheme(const AppState &state)
{
    CustomColorScheme s;
    for (auto it = state.customFingerColors().cbegin(); it != state.customFingerColors().cend();
         ++it)
        s.fingerColors.insert(it.key(), it.value());
    for (auto it = state.customKeyColors().cbegin(); it != state.customKeyColors().cend(); ++it)
        s.keyColors.insert(it.key(), it.value());
    s.borderColor = state.customBorderColor();
    s.borderEnabled = state.customBorderEnabled();
    s.backPanelColor = state.customBackPanelColor();
    s.frameColor = state.customFrameColor();
    for (auto it = state.customKeyLegends().cbegin(); it != state.customKeyLegends().cend(); ++it)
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
    s.keyboardColorMode = state.keyboardColorMode();
    s.keyboardTheme = state.keyboardTheme();
    s.effectiveKeyLabelColor = state.effectiveKeyLabelColor();
    s.keyLabelColorMode = state.keyLabelColorMode();
    s.keyboardLook = state.keyboardLook();
    s.keyboardFrameStyle = state.keyboardFrameStyle();
    s.keyboardBackPanel = state.keyboardBackPanel();
    s.glassConfig = state.glassConfig();
    s.keyHighlightMode = state.keyHighlightMode();
    s.keyHighlightColor = state.keyHighlightColor();
    s.hotkeyHintStyle = state.hotkeyHintStyle();
    s.hotkeyHintColor = state.hotkeyHintColor();
    s.customScheme = customScheme(state);
    s.rgbSpeed = state.rgbSpeed();
    s.highlightStrength = state.highlightStrength();
    s.effectiveHighlightStrength = state.effectiveHighlightStrength();
    s.overlayOpacity = state.overlayOpacity();
    s.hubOpen = state.hubOpen();
    s.useColoredKeyboard = state.useColoredKeyboard();
    s.keyFeedbackMode = state.keyFeedbackMode();
    s.hotkeyMapping = state.hotkeyMapping();
    s.keyLabels = state.keyLabels();
    s.showHotkeyHints = state.showHotkeyHints();
    s.keyboardFormOverride = int(state.keyboardFormOverride());
    // Detected only when no form is chosen, so choosing one never touches the hardware.
    if (s.keyboardFormOverride < 1 || s.keyboardFormOverride > 3)
        s.detectedForm = KeyboardForms::detected(layout);
    s.touchIDOverride = int(state.touchIDOverride());
    s.touchIDPresent = TouchIDHardware::isPresent();
    s.typingBarMode = state.typingBarMode();
    s.typingBarOpacity = state.typingBarOpacity();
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
    s.speedUnit = int(state.speedUnit());
    s.backspaceFingertip = HandRig::backspaceFingertip();
    s.hands = HandSettings::from(state);
    input.live = liveValues(state.live);
    return input;
}

} // namespace fingora
