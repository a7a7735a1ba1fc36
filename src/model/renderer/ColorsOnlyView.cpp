#include "model/renderer/ColorsOnlyView.h"

namespace fingora {

std::optional<QString> ColorsOnlyView::highlightedKey(const LiveKeyValues &live)
{
    if (!live.showFeedback || !live.lastKeyEvent)
        return std::nullopt;
    return live.lastKeyEvent->physicalKey();
}

KeyboardForm ColorsOnlyView::form(const DisplaySettings &settings)
{
    return KeyboardForms::fromOverride(settings.keyboardFormOverride)
        .value_or(settings.detectedForm);
}

bool ColorsOnlyView::hasTouchID(const DisplaySettings &settings)
{
    if (settings.touchIDOverride == 1)
        return true;
    if (settings.touchIDOverride == 2)
        return false;
    return settings.touchIDPresent;
}

QHash<QString, ToolFocusHotkey> ColorsOnlyView::toolHotkeyHints(
    const DisplaySettings &settings, ActiveModifiers held)
{
    QHash<QString, ToolFocusHotkey> hints;
    if (!settings.toolFocus)
        return hints;
    const DisplaySettings::ToolFocus &mode = *settings.toolFocus;
    for (const ToolFocusHotkey &hotkey : mode.hotkeys) {
        if (!hotkey.normalizedKey)
            continue;
        if (hotkey.modifiers.value_or(ActiveModifiers {}) != held)
            continue;
        ToolFocusHotkey marked = hotkey;
        marked.symbolName = mode.symbolName;
        hints.insert(*hotkey.normalizedKey, marked);
    }
    return hints;
}

MacKeyboardView ColorsOnlyView::keyboard(
    const DisplayModeInput &input, bool showsTypingBar, QHash<QString, ToolFocusHotkey> toolHints)
{
    const DisplaySettings &s = input.settings;
    const LiveKeyValues &live = input.live;
    MacKeyboardView k;
    k.fingerMapping = s.fingerMapping;
    k.scale = 1.0;
    k.highlightedKey = highlightedKey(live);
    k.secondaryHighlightedKey = s.correctShiftHighlight;
    k.heldModifierKeys = live.heldModifierKeys;
    k.showFunctionRow = s.effectiveShowFunctionRow;
    k.showNumberRow = s.effectiveShowNumberRow;
    k.showSpaceRow = s.effectiveShowSpaceRow;
    k.colorMode = s.keyboardColorMode;
    k.keyboardTheme = s.keyboardTheme;
    k.keyLabelColor = s.effectiveKeyLabelColor;
    k.keyLabelColorMode = s.keyLabelColorMode;
    k.keyboardLook = s.keyboardLook;
    k.frameStyle = s.keyboardFrameStyle;
    k.backPanel = s.keyboardBackPanel;
    k.glass = s.glassConfig;
    k.labelsOnly = false;
    k.soloLabelKey.reset();
    k.hideLabels = false;
    k.highlightStrength = s.effectiveHighlightStrength;
    k.baseOpacity = s.hubOpen ? 1.0 : s.overlayOpacity;
    k.spotlightFingers.reset();
    k.homeRowSpotlight = false;
    k.activeModifiers = live.activeModifiers;
    k.hotkeyMapping = s.hotkeyMapping;
    k.keyLabels = s.keyLabels;
    k.form = form(s);
    k.hasTouchID = hasTouchID(s);
    k.showHotkeyHints = s.showHotkeyHints;
    if (showsTypingBar)
        k.typedText = live.typedText;
    k.typingBarMode = showsTypingBar ? s.typingBarMode : TypingBarMode::off;
    k.typingBarOpacity = s.typingBarOpacity;
    k.typingBarFade = 1.0;
    k.keyHighlightMode = s.keyHighlightMode;
    k.keyHighlightColor = s.keyHighlightColor;
    k.hotkeyHintStyle = s.hotkeyHintStyle;
    k.hotkeyHintColor = s.hotkeyHintColor;
    k.customScheme = s.customScheme;
    k.rgbSpeed = s.rgbSpeed;
    k.appSkin = s.appSkin;
    k.appHotkeys = s.appHotkeys;
    k.toolHotkeyHints = std::move(toolHints);
    k.backspaceFingertip = s.backspaceFingertip;
    return k;
}

MacKeyboardView ColorsOnlyView::keyboard() const
{
    return keyboard(
        input, showsTypingBar, toolHotkeyHints(input.settings, input.live.activeModifiers));
}

} // namespace fingora
