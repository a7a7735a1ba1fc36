#pragma once
// The single observable store of every user setting and of the application-wide runtime state.
// Every window and view reads and writes its settings here; none keeps a setting of its own.
//
// Published properties signal `objectWillChange` and their own stream on every assignment, also
// of an equal value, before the value is stored; the reactions of a few settings (hover tips,
// debounced save, exclusive hand options, theme, frame memory, interface language) run after the
// store, only when the value changed. Main thread only; delayed work runs on the scheduler and
// ends with the object.

#include "model/app/AppEnums.h"
#include "model/app/ExcludedApp.h"
#include "model/app/LiveKeyState.h"
#include "model/app/TypingBarEditor.h"
#include "model/core/Published.h"
#include "model/core/Scheduler.h"
#include "model/counter/CounterLook.h"
#include "model/editor/CustomKeyboardTemplate.h"
#include "model/games/ArcadeEngine.h"
#include "model/games/SushiEngine.h"
#include "model/input/SecureInputLock.h"
#include "model/keymodel/ActiveModifiers.h"
#include "model/keymodel/AppLanguage.h"
#include "model/keymodel/Finger.h"
#include "model/keymodel/FingerMapping.h"
#include "model/keymodel/HotkeyMapping.h"
#include "model/keymodel/InputScript.h"
#include "model/keymodel/KeyLegend.h"
#include "model/keymodel/KeyStatistics.h"
#include "model/keymodel/KeyboardForm.h"
#include "model/keymodel/ToggleHotkey.h"
#include "model/overlay/PointerApertureStyle.h"
#include "model/overlay/SettingsDeepLink.h"
#include "model/placement/AppPlacementConfig.h"
#include "model/practice/AdaptiveEngine.h"
#include "model/practice/FixedTextEngine.h"
#include "model/practice/PracticeEngine.h"
#include "model/practice/PracticeLevel.h"
#include "model/practice/PracticeStats.h"
#include "model/practice/SkillGrade.h"
#include "model/practice/TypingTest.h"
#include "model/renderer/ActiveFingerColorMode.h"
#include "model/renderer/BackPanelStyle.h"
#include "model/renderer/Color.h"
#include "model/renderer/GlassConfig.h"
#include "model/renderer/GlassEngine.h"
#include "model/renderer/HotkeyHintStyle.h"
#include "model/renderer/KeyHighlightMode.h"
#include "model/renderer/KeyLabelColorMode.h"
#include "model/renderer/KeyboardColorMode.h"
#include "model/renderer/KeyboardFrameStyle.h"
#include "model/renderer/KeyboardLook.h"
#include "model/renderer/KeyboardTheme.h"
#include "model/renderer/PerFingerStyle.h"
#include "model/settings/SettingsDialogKeys.h"
#include "model/shortcuts/AppShortcutProfile.h"
#include "model/tour/OnboardingJourney.h"

#include "platform/ports/KeyInputGap.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <set>

namespace fingora {

// The property types of the state and of the objects it owns are compiled once, in
// AppStateProperties.cpp, rather than in every source that includes this header.
extern template class Published<std::optional<SecureInputLock>>;
extern template class Published<AppLanguage>;
extern template class Published<DisplayMode>;
extern template class Published<std::optional<SettingsDeepLink>>;
extern template class Published<std::optional<std::set<Finger>>>;
extern template class Published<HubExercise>;
extern template class Published<PracticeLevel>;
extern template class Published<ToggleHotkey>;
extern template class Published<std::optional<AppShortcutProfile>>;
extern template class Published<std::shared_ptr<const QImage>>;
extern template class Published<QRectF>;
extern template class Published<QList<AppPlacementConfig>>;
extern template class Published<QList<ExcludedApp>>;
extern template class Published<std::optional<ExcludedApp>>;
extern template class Published<std::optional<Date>>;
extern template class Published<TypingBarMode>;
extern template class Published<Color>;
extern template class Published<ActiveFingerColorMode>;
extern template class Published<PerFingerStyle>;
extern template class Published<KeyboardColorMode>;
extern template class Published<KeyboardTheme>;
extern template class Published<KeyLabelColorMode>;
extern template class Published<KeyboardLook>;
extern template class Published<KeyboardFrameStyle>;
extern template class Published<BackPanelStyle>;
extern template class Published<GlassEngine>;
extern template class Published<KeyHighlightMode>;
extern template class Published<HotkeyHintStyle>;
extern template class Published<QMap<QString, QString>>;
extern template class Published<QMap<QString, KeyLegend>>;
extern template class Published<HotkeyMapping>;
extern template class Published<QHash<QString, QString>>;
extern template class Published<CounterLook>;
extern template class Published<KeyFeedbackMode>;
extern template class Published<std::optional<KeyEvent>>;
extern template class Published<ActiveModifiers>;
extern template class Published<QSet<QString>>;
extern template class Published<OnboardingJourney::Progress>;
extern template class Published<QList<FallingToken>>;
extern template class Published<WordGame::Phase>;
extern template class Published<std::optional<ClearBurst>>;
extern template class Published<ArcadeEngine::Mode>;
extern template class Published<std::optional<double>>;
extern template class Published<QList<SushiPlate>>;
extern template class Published<std::optional<SushiBurst>>;
extern template class Published<std::optional<SushiMissPuff>>;
extern template class Published<std::optional<PracticeDrill>>;
extern template class Published<FixedTextEngine::Phase>;
extern template class Published<FixedTextEngine::Mode>;
extern template class Published<TypingTest::Phase>;
extern template class Published<std::optional<PracticeLevel>>;
extern template class Published<QStringList>;
extern template class Published<AdaptiveEngine::Focus>;
extern template class Published<std::optional<PracticeEngine::GateMiss>>;
extern template class Published<QList<int>>;
extern template class Published<QHash<QString, qint64>>;
extern template class Published<std::vector<KeyEvent>>;

class Appearance;
class Clipboard;
class KeyboardLayoutSource;
class KeyboardListener;
class SettingsStore;
class SystemPermissions;

class AppState {
public:
    // What the settings state reaches of the system. All must outlive the state.
    struct Services {
        SettingsStore &defaults;
        Scheduler &scheduler;
        SystemPermissions &permissions;
        Clipboard &clipboard;
        Appearance &appearance;
        KeyboardLayoutSource &layout;
    };

    enum class HoverTipKind {
        colorMode,
        theme,
        highlight,
        hands,
        handPress,
        typingBar,
        placement,
        autoHide,
        look
    };
    struct HoverTipContent {
        QString title;
        QString text;
        bool operator==(const HoverTipContent &) const = default;
    };

    // Reads the saved interface language and lets the owned objects load their own records;
    // writes nothing.
    explicit AppState(const Services &services);
    // A second state for demonstrations (the tour's keyboards): it reads a copy of the user's
    // store taken now and writes only to memory, so nothing it does reaches the user's settings,
    // and its interface language stays its own.
    static std::unique_ptr<AppState> makePrivate(const Services &services);
    ~AppState();
    AppState(const AppState &) = delete;
    AppState &operator=(const AppState &) = delete;

private:
    // Declared first: the private state's store must exist before anything reads from it.
    std::unique_ptr<SettingsStore> m_ownedStore;
    SettingsStore &m_defaults;
    Scheduler &m_scheduler;
    SystemPermissions &m_permissions;
    Clipboard &m_clipboard;
    Appearance &m_appearance;
    KeyboardLayoutSource &m_layout;
    AppState(const Services &services, std::unique_ptr<SettingsStore> ownedStore);

public:
    Signal<> objectWillChange;

    // Core and panel state
    LiveKeyState live;
    Published<std::optional<SecureInputLock>> secureInputLock {std::nullopt, &objectWillChange};
    Published<AppLanguage> appLanguage;
    Published<DisplayMode> currentMode {DisplayMode::handsOverlay, &objectWillChange};
    Published<bool> overlayVisible {true, &objectWillChange};
    Published<bool> editMode {false, &objectWillChange};
    Published<bool> showSettingsPanel {false, &objectWillChange};
    Published<std::optional<SettingsDeepLink>> pendingSettingsScroll {
        std::nullopt, &objectWillChange};
    // The keys the settings panel's dialogs took (not published: nothing draws it).
    SettingsDialogKeys settingsDialogKeys {m_scheduler};

    // Tour
    OnboardingJourney onboardingJourney;
    Published<bool> hasCompletedOnboarding {false, &objectWillChange};
    Published<qint64> onboardingStep {0, &objectWillChange};
    Published<std::optional<std::set<Finger>>> onboardingSpotlightFingers {
        std::nullopt, &objectWillChange};
    Published<bool> onboardingHomeRowSpotlight {false, &objectWillChange};
    Published<std::optional<QString>> onboardingSecondaryKey {std::nullopt, &objectWillChange};
    Published<bool> onboardingKeepsHomeFingers {false, &objectWillChange};
    Published<qint64> onboardingKeyboardSlot {-1, &objectWillChange};
    Published<bool> suppressOverlayDrag {false, &objectWillChange};

    // Permissions. Why keys cannot be read, when they cannot; `inputMonitoringGranted` is
    // whether they can.
    Published<KeyInputGap> keyInputGap;
    Published<bool> inputMonitoringGranted;
    Published<bool> accessibilityGranted;

    // Overlay interaction
    Published<bool> isHoveringOverlay {false, &objectWillChange};
    Published<bool> hoverPickerOpen {false, &objectWillChange};
    Published<bool> isDraggingOverlay {false, &objectWillChange};
    Published<bool> showEscapeHint {false, &objectWillChange};

    // Overlay look and position
    Published<double> feedbackDuration {1.2, &objectWillChange};
    Published<double> overlayOpacity {0.85, &objectWillChange};
    Published<double> highlightStrength {1.0, &objectWillChange};
    double targetOpacity = 0.85; // the opacity the start-up fade ends at
    bool hasCompletedStartupAnimation = false;
    Published<double> overlayScale {0.85, &objectWillChange};
    QPointF overlayPosition {100, 100}; // last overlay origin

    // Keyboard content
    Published<bool> useOppositeShift {true, &objectWillChange};
    // Which Shift keys are down, as the key router last copied them from the key listener.
    Published<bool> leftShiftHeld {false, &objectWillChange};
    Published<bool> rightShiftHeld {false, &objectWillChange};
    Published<KeyFeedbackMode> keyFeedbackMode {KeyFeedbackMode::keyAndFinger, &objectWillChange};
    Published<bool> showFunctionRow {false, &objectWillChange};
    Published<bool> showNumberRow {false, &objectWillChange};
    Published<bool> showSpaceRow {false, &objectWillChange};
    Published<bool> useColoredKeyboard {true, &objectWillChange};
    Published<bool> showHotkeyHints {true, &objectWillChange};

    // Practice hub and games
    ArcadeEngine arcade;
    SushiEngine sushi;
    FixedTextEngine fixedText;
    Published<HubExercise> hubExercise {HubExercise::chooser, &objectWillChange};
    Published<bool> hubOpen {false, &objectWillChange};
    // A falling-words game is on screen; runtime only.
    Published<bool> arcadeActive {false, &objectWillChange};
    Published<PracticeLevel> practiceLevel {PracticeLevel::beginner, &objectWillChange};
    Published<bool> hardMode {false, &objectWillChange};
    Published<QString> contentLanguage {QStringLiteral("en"), &objectWillChange};
    KeyboardListener *keyboardListener = nullptr; // not owned; set once the listener exists
    Published<bool> ladderOnMap {true, &objectWillChange};

    // Shortcuts
    Published<bool> shortcutPocketEnabled {false, &objectWillChange};
    Published<bool> pocketExpanded {false, &objectWillChange};
    Published<bool> pocketPinned {false, &objectWillChange};
    Published<ToggleHotkey> toggleHotkey {ToggleHotkey::ctrlOptCmdK, &objectWillChange};
    Published<bool> popupOnModifierHold {false, &objectWillChange};
    Published<bool> reserveRightCommandForDictation {true, &objectWillChange};
    Published<bool> shortcutsOnlyMode {false, &objectWillChange};
    Published<bool> shortcutsOnlyPopup {false, &objectWillChange};
    Published<bool> showHiddenShortcutHint {true, &objectWillChange};
    Published<bool> appShortcutsEnabled {false, &objectWillChange};
    Published<bool> dimHandsOnShortcuts {true, &objectWillChange};
    // The keyboard takes the colours of the application whose shortcuts it shows; not stored.
    Published<bool> appShortcutsUseTheme {true, &objectWillChange};
    Published<std::optional<AppShortcutProfile>> activeAppProfile {std::nullopt, &objectWillChange};
    // The active profile's application icon; none without one.
    Published<std::shared_ptr<const QImage>> activeAppIcon {nullptr, &objectWillChange};
    Published<std::optional<QString>> inferredToolKey {std::nullopt, &objectWillChange};
    Published<std::optional<QString>> selectedToolFocusKey {std::nullopt, &objectWillChange};

    // Placement and visibility
    Published<bool> followActiveTextField {true, &objectWillChange};
    Published<double> fieldFollowGap {55.0, &objectWillChange};
    Published<bool> followClickFallback {true, &objectWillChange};
    Published<bool> hideKeyboardOnHover {false, &objectWillChange};
    Published<double> pointerHoleDiameter {88.0, &objectWillChange};
    Published<double> pointerHoleFeather {52.0, &objectWillChange};
    Published<double> pointerHoleTransparency {1.0, &objectWillChange};
    Published<double> pointerControlsOpacity {0.5, &objectWillChange};
    Published<bool> autoHideWhenIdle {false, &objectWillChange};
    Published<double> autoHideIdleDelay {4.0, &objectWillChange};
    Published<bool> autoHideOnClickOutside {true, &objectWillChange};
    Published<bool> showOnFieldClick {false, &objectWillChange};
    Published<bool> fieldClickBannerVisible {false, &objectWillChange};
    Published<bool> adaptiveVisibility {false, &objectWillChange};
    Published<qint64> adaptiveFadeMode {0, &objectWillChange};
    Published<double> adaptiveFadeDelay {1.0, &objectWillChange};
    Published<double> adaptiveMinOpacity {0.18, &objectWillChange};
    Published<bool> parkBesideWindow {false, &objectWillChange};
    Published<qint64> parkSide {0, &objectWillChange};
    Published<double> compactMinScale {0.7, &objectWillChange};
    Published<double> dodgeMargin {28.0, &objectWillChange};
    Published<bool> compactUnderPressure {false, &objectWillChange};
    Published<bool> dodgeCaret {false, &objectWillChange};
    Published<bool> useDockArea {true, &objectWillChange};
    Published<bool> makeRoomInApp {true, &objectWillChange};
    Published<bool> makeRoomRestoreOnEnter {true, &objectWillChange};
    Published<bool> makeRoomRestoreOnClick {true, &objectWillChange};
    Published<qint64> compactLevel {0, &objectWillChange};
    Published<double> compactScale {1.0, &objectWillChange};
    Published<QRectF> keyboardBodyRect {QRectF(), &objectWillChange};

    // Application lists, system integration and snooze
    Published<QList<AppPlacementConfig>> appPlacements {{}, &objectWillChange};
    Published<QList<ExcludedApp>> excludedApps {{}, &objectWillChange};
    Published<std::optional<ExcludedApp>> excludedAppBanner {std::nullopt, &objectWillChange};
    Published<bool> launchAtLogin {true, &objectWillChange};
    Published<bool> showInDock {true, &objectWillChange};
    Published<bool> showInMenuBar {true, &objectWillChange};
    Published<std::optional<Date>> snoozedUntil {std::nullopt, &objectWillChange};

    // Typing bar
    Published<TypingBarMode> typingBarMode {TypingBarMode::off, &objectWillChange};
    Published<double> typingBarOpacity {0.7, &objectWillChange};

    // Hands and home-row coach
    Published<bool> handPerFingerColors {true, &objectWillChange};
    Published<Color> handFillColor {Color(0, 0, 0, 1), &objectWillChange};
    Published<Color> handStrokeColor {Color(1, 1, 1, 1), &objectWillChange};
    Published<double> handFillOpacity {0.4, &objectWillChange};
    Published<double> handStrokeOpacity {0.6, &objectWillChange};
    Published<Color> handActiveColor {Color(0.2, 0.78, 0.31, 1), &objectWillChange};
    Published<bool> handActiveMatchFinger {true, &objectWillChange};
    Published<ActiveFingerColorMode> handActiveColorMode {
        ActiveFingerColorMode::finger, &objectWillChange};
    Published<bool> handFloatFade {true, &objectWillChange};
    Published<PerFingerStyle> handPerFingerStyle {PerFingerStyle::circle, &objectWillChange};
    Published<bool> showHandsOverlay {true, &objectWillChange};
    Published<bool> handExtendBelow {true, &objectWillChange};
    Published<bool> handSeeThroughLetters {false, &objectWillChange};
    Published<bool> showPressedKeyOnTop {true, &objectWillChange};
    Published<bool> showLetterOnFingertip {false, &objectWillChange};
    Published<bool> anticipateNextKey {true, &objectWillChange};
    Published<bool> homeRowCoachEnabled {true, &objectWillChange};

    // Keyboard appearance
    Published<KeyboardColorMode> keyboardColorMode {KeyboardColorMode::colored, &objectWillChange};
    Published<KeyboardTheme> keyboardTheme {KeyboardTheme::dark, &objectWillChange};
    Published<std::optional<HoverTipKind>> hoverTipKind {std::nullopt, &objectWillChange};
    bool hoverTipsArmed = false; // tips and demonstration ripples may run
    Published<qint64> keyboardThemeMode {1, &objectWillChange};
    Published<KeyLabelColorMode> keyLabelColorMode {KeyLabelColorMode::matchKey, &objectWillChange};
    Published<Color> keyLabelColorCustom {Color(0.16, 0.16, 0.16, 1), &objectWillChange};
    Published<double> rgbSpeed {1.0, &objectWillChange};
    Published<KeyboardLook> keyboardLook {KeyboardLook::raised3D, &objectWillChange};
    Published<KeyboardFrameStyle> keyboardFrameStyle {KeyboardFrameStyle::metal, &objectWillChange};
    KeyboardFrameStyle lastFramedStyle = KeyboardFrameStyle::metal; // last style other than none
    Published<BackPanelStyle> keyboardBackPanel {BackPanelStyle::automatic, &objectWillChange};
    Published<GlassEngine> glassEngine {GlassEngine::clearPane, &objectWillChange};
    Published<double> glassSlabTint {0.03, &objectWillChange};
    Published<double> glassKeyFrost {0.09, &objectWillChange};
    Published<double> glassRim {0.1, &objectWillChange};
    Published<double> glassLegibility {0.05, &objectWillChange};
    Published<double> glassColorTint {0.8, &objectWillChange};
    Published<KeyHighlightMode> keyHighlightMode {KeyHighlightMode::finger, &objectWillChange};
    Published<Color> keyHighlightColor {Color(0.3, 0.7, 0.95, 1), &objectWillChange};
    Published<HotkeyHintStyle> hotkeyHintStyle {HotkeyHintStyle::glow, &objectWillChange};
    Published<Color> hotkeyHintColor {Color(0.3, 0.7, 0.95, 1), &objectWillChange};
    Published<QMap<QString, QString>> customFingerColors {{}, &objectWillChange};
    Published<QMap<QString, QString>> customKeyColors {{}, &objectWillChange};
    Published<QMap<QString, KeyLegend>> customKeyLegends {{}, &objectWillChange};
    Published<Color> customBorderColor {Color(1, 1, 1, 0.25), &objectWillChange};
    Published<bool> customBorderEnabled {true, &objectWillChange};
    Published<Color> customBackPanelColor {Color(0.12, 0.12, 0.14, 1), &objectWillChange};
    Published<Color> customFrameColor {Color(0.8, 0.8, 0.8, 1), &objectWillChange};

    // Typing bar text
    static constexpr int maxTypedTextLength = TypingBarEditor::maxTypedTextLength;

    // Key model
    KeyStatistics statistics;
    const FingerMapping &fingerMapping;
    Published<HotkeyMapping> hotkeyMapping;
    Published<QHash<QString, QString>> keyLabels;
    Published<bool> cjkInputActive;
    Published<qint64> keycapsPulseToken {0, &objectWillChange};

    // Practice engines
    const std::shared_ptr<PracticeEngine> practice;
    const std::shared_ptr<PracticeStats> practiceStats;
    SkillGrade skillGrade;
    AdaptiveEngine adaptive;

    // Meters and speed counter
    Published<bool> cpmPinned {false, &objectWillChange};
    Published<bool> metersTicking {true, &objectWillChange};
    Published<bool> pinnedShowAccuracy {false, &objectWillChange};
    Published<bool> pinnedShowCount {false, &objectWillChange};
    Published<bool> pinnedShow1m {false, &objectWillChange};
    Published<bool> pinnedShow10m {false, &objectWillChange};
    Published<bool> pinnedShow1h {false, &objectWillChange};
    Published<bool> pinnedShow7d {false, &objectWillChange};
    Published<bool> pinnedShow30d {false, &objectWillChange};
    Published<bool> counterWindowEnabled {false, &objectWillChange};
    Published<bool> counterCollapsed {false, &objectWillChange};
    Published<bool> counterFollowField {true, &objectWillChange};
    Published<qint64> counterTab {0, &objectWillChange};
    Published<qint64> counterThemeMode {0, &objectWillChange};
    Published<CounterLook> counterTheme {CounterLook::dark, &objectWillChange};
    Published<std::optional<Date>> counterSnoozedUntil {std::nullopt, &objectWillChange};
    Published<bool> counterMenuOpen {false, &objectWillChange};
    TypingTest typingTest;

    // Units and hardware overrides
    Published<qint64> speedUnit {1, &objectWillChange};
    Published<qint64> keyboardFormOverride {0, &objectWillChange};
    Published<qint64> touchIDOverride {0, &objectWillChange};

    // Storage: the store that the settings save and load use.
    SettingsStore &defaults() const { return m_defaults; }
    // The desktop's clipboard (pasted practice text, a copied test result).
    Clipboard &clipboard() const { return m_clipboard; }
    // The script the current input source types; none for Latin input.
    std::optional<InputScript> currentInputScript() const;
    // The keyboard form chosen in the settings, else the detected one.
    KeyboardForm effectiveKeyboardForm() const;
    // The keyboard layout the state reads its labels and the detected keyboard form from.
    const KeyboardLayoutSource &layoutSource() const { return m_layout; }

    // --- Permissions and practice setters ---
    void refreshPermissions();
    void setContentLanguage(const QString &language);
    void setPracticeLevel(PracticeLevel level);
    void setHardMode(bool enabled);

    // --- Tool inference and the active application profile ---
    void noteKeyForToolInference(const QString &normalizedKey, ActiveModifiers modifiers);
    void selectToolFocus(const std::optional<QString> &id);
    void clearActiveAppProfile();
    std::optional<ExcludedApp> excludedApp(const std::optional<QString> &bundleId) const;

    // --- Hover tips and the demonstration ripple ---
    void showHoverTip(HoverTipKind kind);
    void demoPressRipple();
    std::optional<HoverTipContent> hoverTipContent() const;

    // --- Theme ---
    void applyThemeMode();
    bool systemIsDark() const;

    // --- Colours ---
    Color customColor(std::optional<Finger> finger) const;
    Color customColor(const std::optional<QString> &key, std::optional<Finger> finger) const;
    std::optional<Color> handPerFingerColor(Finger finger) const;
    Color activeFingerColor(Finger finger) const;
    // Writes a ready-made design into the custom design (asks for no save).
    void applyCustomTemplate(CustomKeyboardTemplate t);
    void applyCustomTemplate(int index);

    // --- Speeds, snoozes, counter look, placement mode ---
    qint64 displayValue(qint64 cpm) const;
    qint64 displaySpeed(const KeyStatistics &statistics) const;
    QString speedUnitLabel() const;
    bool isSnoozed() const;
    bool counterIsSnoozed() const;
    QString snoozeRemainingText() const;
    QString counterSnoozeRemainingText() const;
    CounterLook resolvedCounterLook() const;
    CounterLook counterFollowLook() const;
    PlacementMode placementMode() const;
    void setPlacementMode(PlacementMode mode);

    // --- Derived settings ---
    bool ladderGuidanceActive() const;
    bool adaptiveGuidanceActive() const;
    bool fixedTextGuidanceActive() const;
    bool guidancePreviewActive() const;
    double effectiveHighlightStrength() const;
    double effectiveFeedbackDuration() const;
    bool effectiveShowFunctionRow() const;
    bool effectiveShowNumberRow() const;
    bool effectiveShowSpaceRow() const;
    Color effectiveKeyLabelColor() const;
    bool keyboardHasFrame() const;
    void setKeyboardHasFrame(bool framed);
    bool supportsFramelessKeyboard() const;
    bool showsKeyboardChassisOptions() const;
    bool usesFramelessKeyboard() const;
    GlassConfig glassConfig() const;
    PointerApertureStyle pointerApertureStyle() const;
    std::optional<QString> correctShiftHighlight() const;
    double effectiveFieldFollowGap() const;
    bool anyPinnedPeriod() const;

    // --- Layout and input source ---
    // Shortcut labels, key legends, the CJK and Hangul state and the script key from the
    // current layout and input source, pushed into the practice engines.
    void rebuildHotkeyMapping();

    // --- Persistence ---
    // One save of every key 0.3 s after the last request.
    void saveSettingsDebounced();
    // Every key at once.
    void saveSettings();
    // Once per launch: links the practice objects and applies every saved key.
    void loadSettings();

    // --- Reset ---
    void resetAllSettings();

    // --- Typing bar ---
    // One key press that reached the typing bar; nothing while the bar is off.
    void appendToTypingBar(const KeyEvent &event);
    void clampTypedText() { m_typingBar.clampTypedText(); }
    void removeTypingBarSelectionOrAll() { m_typingBar.removeSelectionOrAll(); }
    void replaceTypingBarSelection(const QString &s) { m_typingBar.replaceSelection(s); }
    void removeTypedTextToLineStart() { m_typingBar.removeTextToLineStart(); }
    void removeTypedTextPreviousWord() { m_typingBar.removePreviousWord(); }
    void extendTypingBarSelection(const QString &key, bool byWord)
    {
        m_typingBar.extendSelection(key, byWord);
    }
    bool typingBarAllSelected() const { return m_typingBar.allSelected(); }
    int typingBarSelectionLength() const { return m_typingBar.selectionLength(); }

    // Seconds the start-up fade waits at full opacity, then takes to reach the saved opacity.
    static constexpr double startupFadeDelay = 2.0;
    static constexpr double startupFadeDuration = 0.8;
    static constexpr double saveDebounceSeconds = 0.3;
    static constexpr double hoverTipSeconds = 4.0;

private:
    static QList<ExcludedApp> defaultExcludedAppList();
    void installReactions();
    // Every change of a setting the save writes asks for the debounced save, whoever made it.
    void requestSaveOnEveryChange();
    void linkPracticeObjects();
    void applySavedKeys();

    WorkItem m_saveWorkItem;
    WorkItem m_hoverTipHideWork;
    WorkItem m_demoRippleWork;
    WorkItem m_startupFadeWork;
    // Expires with the object; the ripple's uncancellable presses check it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    TypingBarEditor m_typingBar;
    // The per-application placements as loaded, when the stored list could not be read whole:
    // the stored text is kept until the list is changed.
    std::optional<QList<AppPlacementConfig>> m_placementsKeptAsStored;
    // Likewise the excluded applications and the custom legends.
    std::optional<QList<ExcludedApp>> m_excludedKeptAsStored;
    std::optional<QMap<QString, KeyLegend>> m_legendsKeptAsStored;
    // Last: it ends before the properties it watches.
    SubscriptionBag m_saveOnChange;
};

extern template class Published<std::optional<AppState::HoverTipKind>>;

} // namespace fingora
