#pragma once
// The single observable store of every user setting and of the application-wide runtime state.
// Every window and view reads and writes its settings here; none keeps a setting of its own.
// The persisted settings are declared by the features' settings groups (one table of rows each,
// see SettingsGroup.h), which the state owns and hands out whole; the rest is runtime state,
// never saved.
//
// Published properties signal `objectWillChange` and their own stream on every assignment, also
// of an equal value, before the value is stored; the reactions of a few settings (hover tips,
// debounced save, exclusive hand options, theme, frame memory, interface language) run after the
// store, only when the value changed. Main thread only; delayed work runs on the scheduler and
// ends with the object.

#include "model/app/AppEnums.h"
#include "model/app/ExcludedApp.h"
#include "model/app/LiveKeyState.h"
#include "model/app/SettingsGroup.h"
#include "model/app/TypingBarEditor.h"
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
#include "runtime/Published.h"
#include "runtime/Scheduler.h"

#include "platform/ports/KeyInputGap.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <limits>
#include <memory>
#include <optional>
#include <set>

namespace fingora {

// The property types of the state and of the objects it owns are compiled once, in
// AppStateProperties.cpp, rather than in every source that includes this header.
extern template class Published<std::optional<SecureInputLock>>;
extern template class Published<std::optional<SettingsDeepLink>>;
extern template class Published<std::optional<std::set<Finger>>>;
extern template class Published<HubExercise>;
extern template class Published<std::optional<AppShortcutProfile>>;
extern template class Published<std::shared_ptr<const QImage>>;
extern template class Published<QRectF>;
extern template class Published<std::optional<ExcludedApp>>;
extern template class Published<HotkeyMapping>;
extern template class Published<QHash<QString, QString>>;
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

class GeneralSettings;
class PracticeSettings;
class TourSettings;
class OverlaySettings;
class ShortcutSettings;
class PlacementSettings;
class CounterSettings;
class InputSettings;
class HandsAndCoachSettings;
class KeyboardLookSettings;

class AppState : public SettingsGroups, private SkillGrade::Owner {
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

    // The features' persisted settings, one group each. A source includes the headers of the
    // groups it reads, so changing one group's settings rebuilds that feature alone.
    GeneralSettings &generalSettings() { return *m_generalSettings; }
    const GeneralSettings &generalSettings() const { return *m_generalSettings; }
    PracticeSettings &practiceSettings() { return *m_practiceSettings; }
    const PracticeSettings &practiceSettings() const { return *m_practiceSettings; }
    TourSettings &tourSettings() { return *m_tourSettings; }
    const TourSettings &tourSettings() const { return *m_tourSettings; }
    OverlaySettings &overlaySettings() { return *m_overlaySettings; }
    const OverlaySettings &overlaySettings() const { return *m_overlaySettings; }
    ShortcutSettings &shortcutSettings() { return *m_shortcutSettings; }
    const ShortcutSettings &shortcutSettings() const { return *m_shortcutSettings; }
    PlacementSettings &placementSettings() { return *m_placementSettings; }
    const PlacementSettings &placementSettings() const { return *m_placementSettings; }
    CounterSettings &counterSettings() { return *m_counterSettings; }
    const CounterSettings &counterSettings() const { return *m_counterSettings; }
    InputSettings &inputSettings() { return *m_inputSettings; }
    const InputSettings &inputSettings() const { return *m_inputSettings; }
    HandsAndCoachSettings &handsAndCoachSettings() { return *m_handsAndCoachSettings; }
    const HandsAndCoachSettings &handsAndCoachSettings() const { return *m_handsAndCoachSettings; }
    KeyboardLookSettings &keyboardLookSettings() { return *m_keyboardLookSettings; }
    const KeyboardLookSettings &keyboardLookSettings() const { return *m_keyboardLookSettings; }

private:
    // Made first and ended last: every other member may read them.
    std::unique_ptr<GeneralSettings> m_generalSettings;
    std::unique_ptr<PracticeSettings> m_practiceSettings;
    std::unique_ptr<TourSettings> m_tourSettings;
    std::unique_ptr<OverlaySettings> m_overlaySettings;
    std::unique_ptr<ShortcutSettings> m_shortcutSettings;
    std::unique_ptr<PlacementSettings> m_placementSettings;
    std::unique_ptr<CounterSettings> m_counterSettings;
    std::unique_ptr<InputSettings> m_inputSettings;
    std::unique_ptr<HandsAndCoachSettings> m_handsAndCoachSettings;
    std::unique_ptr<KeyboardLookSettings> m_keyboardLookSettings;
    // Before the rest: the private state's store must exist before anything reads from it.
    std::unique_ptr<SettingsStore> m_ownedStore;
    SettingsStore &m_defaults;
    Scheduler &m_scheduler;
    SystemPermissions &m_permissions;
    Clipboard &m_clipboard;
    Appearance &m_appearance;
    KeyboardLayoutSource &m_layout;
    AppState(const Services &services, std::unique_ptr<SettingsStore> ownedStore);

public:
    // Core and panel state
    LiveKeyState live;
    Published<std::optional<SecureInputLock>> secureInputLock {std::nullopt, &objectWillChange};
    Published<bool> editMode {false, &objectWillChange};
    Published<bool> showSettingsPanel {false, &objectWillChange};
    Published<std::optional<SettingsDeepLink>> pendingSettingsScroll {
        std::nullopt, &objectWillChange};
    // The keys the settings panel's dialogs took (not published: nothing draws it).
    SettingsDialogKeys settingsDialogKeys {m_scheduler};

    // Tour
    OnboardingJourney onboardingJourney;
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

    // Keyboard content: which Shift keys are down, as the key router last copied them from the
    // key listener.
    Published<bool> leftShiftHeld {false, &objectWillChange};
    Published<bool> rightShiftHeld {false, &objectWillChange};

    // Practice hub and games
    ArcadeEngine arcade;
    SushiEngine sushi;
    FixedTextEngine fixedText;
    Published<HubExercise> hubExercise {HubExercise::chooser, &objectWillChange};
    Published<bool> hubOpen {false, &objectWillChange};
    // A falling-words game is on screen; runtime only.
    Published<bool> arcadeActive {false, &objectWillChange};
    KeyboardListener *keyboardListener = nullptr; // not owned; set once the listener exists
    Published<bool> ladderOnMap {true, &objectWillChange};

    // Shortcuts
    Published<bool> pocketExpanded {false, &objectWillChange};
    Published<bool> pocketPinned {false, &objectWillChange};
    // The keyboard takes the colours of the application whose shortcuts it shows; not stored.
    Published<bool> appShortcutsUseTheme {true, &objectWillChange};
    Published<std::optional<AppShortcutProfile>> activeAppProfile {std::nullopt, &objectWillChange};
    // The active profile's application icon; none without one.
    Published<std::shared_ptr<const QImage>> activeAppIcon {nullptr, &objectWillChange};
    Published<std::optional<QString>> inferredToolKey {std::nullopt, &objectWillChange};
    Published<std::optional<QString>> selectedToolFocusKey {std::nullopt, &objectWillChange};

    // Placement and visibility
    Published<bool> fieldClickBannerVisible {false, &objectWillChange};
    Published<qint64> compactLevel {0, &objectWillChange};
    Published<double> compactScale {1.0, &objectWillChange};
    // The largest keyboard size the work area holds whole, as the overlay measures it: the
    // keyboard is drawn at the smaller of it and `overlayScale`, which keeps the size chosen for
    // a larger screen. Not stored.
    Published<double> overlayScaleLimit {
        std::numeric_limits<double>::infinity(), &objectWillChange};
    Published<QRectF> keyboardBodyRect {QRectF(), &objectWillChange};
    Published<std::optional<ExcludedApp>> excludedAppBanner {std::nullopt, &objectWillChange};

    // Hover tips
    Published<std::optional<HoverTipKind>> hoverTipKind {std::nullopt, &objectWillChange};
    bool hoverTipsArmed = false; // tips and demonstration ripples may run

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
    Published<bool> metersTicking {true, &objectWillChange};
    Published<bool> counterMenuOpen {false, &objectWillChange};
    TypingTest typingTest;

private:
    // The settings of the objects the state owns: the typing test's length, which loads only
    // as a length the test offers.
    static Stored<int> testLengthForm();
    SettingsGroup m_ownedSettings {static_cast<SettingsGroups &>(*this)};
    SettingsTable m_testLengthRows {m_ownedSettings};
    SettingLink<int> m_testLength {
        m_testLengthRows, "testDurationSec", typingTest.durationSec, testLengthForm()};

public:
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
    // The keyboard's size as drawn before compacting: `overlayScale` within the work area's limit.
    double shownOverlayScale() const;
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
    // Every table of settings, in the order the save writes them and the load reads them.
    std::vector<const SettingsTable *> settingsTables() const;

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

    static constexpr double saveDebounceSeconds = 0.3;
    static constexpr double hoverTipSeconds = 4.0;

private:
    // SkillGrade::Owner: a promotion switches the practice level, and the hub celebrates it
    // while it is open.
    void gradePromoted(PracticeLevel level) override;
    bool isHubVisible() const override;

    void installReactions();
    // Every change of a setting the save writes asks for the debounced save, whoever made it.
    void requestSaveOnEveryChange();
    void linkPracticeObjects();
    void applySavedKeys();
    // The order the save writes the tables in and the load reads them in.
    std::vector<SettingsTable *> tablesInFileOrder();
    // Writes a setting its setter stores at once.
    void store(SettingRow &row);

    WorkItem m_saveWorkItem;
    WorkItem m_hoverTipHideWork;
    WorkItem m_demoRippleWork;
    // Expires with the object; the ripple's uncancellable presses check it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    TypingBarEditor m_typingBar;
    std::vector<SettingsTable *> m_fileOrder;
    // Last: it ends before the properties it watches.
    SubscriptionBag m_saveOnChange;
};

extern template class Published<std::optional<AppState::HoverTipKind>>;

} // namespace fingora
