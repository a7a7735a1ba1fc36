// The reset of all settings: nearly every setting back to its initial value through its ordinary
// setter (so the usual reactions run), the practice progress cleared, and everything saved.

#include "model/app/AppState.h"

namespace fingora {

void AppState::resetAllSettings()
{
    // 1: the interface language follows the system again.
    appLanguage = AppLanguage::system;

    // 2
    feedbackDuration = 1.2;
    overlayOpacity = 0.85;
    targetOpacity = 0.85;
    highlightStrength = 1.0;
    overlayScale = 0.85;
    overlayPosition = QPointF(100, 100);
    useOppositeShift = true;
    anticipateNextKey = true;
    homeRowCoachEnabled = true;

    // 3: practice progress, record and grade.
    practice->resetProgress();
    practiceStats->reset();
    skillGrade.resetAll();

    // 4
    keyFeedbackMode = KeyFeedbackMode::keyAndFinger;
    showFunctionRow = false;
    showNumberRow = false;
    showSpaceRow = false;
    useColoredKeyboard = true;
    showHotkeyHints = true;
    shortcutPocketEnabled = false;
    toggleHotkey = ToggleHotkey::ctrlOptCmdK;
    popupOnModifierHold = false;
    reserveRightCommandForDictation = true;
    shortcutsOnlyMode = false;
    shortcutsOnlyPopup = false;
    showHiddenShortcutHint = true;
    appShortcutsEnabled = false;
    dimHandsOnShortcuts = true;
    appShortcutsUseTheme = true;

    // 5 to 9: colours, theme, legends, look and glass.
    keyboardColorMode = KeyboardColorMode::colored;
    keyboardThemeMode = 1;
    keyLabelColorMode = KeyLabelColorMode::matchKey;
    keyLabelColorCustom = Color(0.16, 0.16, 0.16, 1);
    keyboardLook = KeyboardLook::raised3D;
    glassEngine = GlassEngine::clearPane;
    glassSlabTint = 0.03;
    glassKeyFrost = 0.09;
    glassRim = 0.1;
    glassLegibility = 0.05;
    glassColorTint = 0.8;

    // 10
    keyboardFormOverride = 0;
    touchIDOverride = 0;
    currentMode = DisplayMode::handsOverlay;

    // 11, 12: highlight and the custom design.
    keyHighlightMode = KeyHighlightMode::finger;
    keyHighlightColor = Color(0.3, 0.7, 0.95, 1);
    hotkeyHintStyle = HotkeyHintStyle::glow;
    hotkeyHintColor = Color(0.3, 0.7, 0.95, 1);
    customFingerColors = QMap<QString, QString>();
    customKeyColors = QMap<QString, QString>();
    customKeyLegends = QMap<QString, KeyLegend>();
    customBorderColor = Color(1, 1, 1, 0.25);
    customBorderEnabled = true;
    customBackPanelColor = Color(0.12, 0.12, 0.14, 1);
    customFrameColor = Color(0.8, 0.8, 0.8, 1);

    // 13 to 19: hands.
    handPerFingerColors = true;
    handFillColor = Color(0, 0, 0, 1);
    handStrokeColor = Color(1, 1, 1, 1);
    handFillOpacity = 0.4;
    handStrokeOpacity = 0.6;
    handActiveColor = Color(0.2, 0.78, 0.31, 1);
    handActiveMatchFinger = true;
    handActiveColorMode = ActiveFingerColorMode::finger;
    handFloatFade = true;
    handPerFingerStyle = PerFingerStyle::circle;
    showHandsOverlay = true;
    handExtendBelow = true;
    handSeeThroughLetters = false;
    showLetterOnFingertip = false;
    showPressedKeyOnTop = true;

    // 20, 21: typing bar and placement.
    typingBarMode = TypingBarMode::off;
    typingBarOpacity = 0.7;
    followActiveTextField = true;
    fieldFollowGap = 55.0;
    followClickFallback = true;
    appPlacements = QList<AppPlacementConfig>();

    // 22: meters and the speed counter.
    cpmPinned = false;
    pinnedShowAccuracy = false;
    pinnedShowCount = false;
    pinnedShow1m = false;
    pinnedShow10m = false;
    pinnedShow1h = false;
    pinnedShow7d = false;
    pinnedShow30d = false;
    counterWindowEnabled = false;
    counterCollapsed = false;
    counterFollowField = true;
    counterTab = 0;
    counterThemeMode = 0;
    counterTheme = CounterLook::dark;
    counterSnoozedUntil = std::nullopt;
    counterMenuOpen = false;
    typingTest.durationSec = TypingTest::defaultDurationSec;

    // 23 to 26: pointer hole, auto-hide, exclusions, adaptive fade and room.
    hideKeyboardOnHover = false;
    pointerHoleDiameter = 88.0;
    pointerHoleFeather = 52.0;
    pointerHoleTransparency = 1.0;
    pointerControlsOpacity = 0.5;
    autoHideWhenIdle = false;
    autoHideIdleDelay = 4.0;
    autoHideOnClickOutside = true;
    showOnFieldClick = false;
    fieldClickBannerVisible = false;
    snoozedUntil = std::nullopt;
    excludedApps = defaultExcludedAppList();
    excludedAppBanner = std::nullopt;
    adaptiveVisibility = false;
    adaptiveMinOpacity = 0.18;
    adaptiveFadeMode = 0;
    adaptiveFadeDelay = 1.0;
    parkSide = 0;
    compactMinScale = 0.7;
    compactScale = 1.0;
    dodgeMargin = 28.0;
    useDockArea = true;
    parkBesideWindow = false;
    compactUnderPressure = false;
    dodgeCaret = false;
    makeRoomInApp = true;
    makeRoomRestoreOnEnter = true;
    makeRoomRestoreOnClick = true;
    compactLevel = 0;

    // 27
    launchAtLogin = true;
    showInDock = true;
    showInMenuBar = true;

    // 28
    saveSettings();
}

} // namespace fingora
