#pragma once
// What the display modes read, copied out of the settings state and the live key state on
// every published change. The modes build their views from this value alone, so a test or the
// gallery renders them without a whole settings state.

#include "model/app/AppEnums.h"
#include "model/hands/HandSettings.h"
#include "model/keymodel/ActiveModifiers.h"
#include "model/keymodel/FingerMapping.h"
#include "model/keymodel/HotkeyMapping.h"
#include "model/keymodel/KeyEvent.h"
#include "model/keymodel/KeyboardForm.h"
#include "model/renderer/BackPanelStyle.h"
#include "model/renderer/Color.h"
#include "model/renderer/CustomColorScheme.h"
#include "model/renderer/GlassConfig.h"
#include "model/renderer/HotkeyHintStyle.h"
#include "model/renderer/KeyHighlightMode.h"
#include "model/renderer/KeyLabelColorMode.h"
#include "model/renderer/KeyboardColorMode.h"
#include "model/renderer/KeyboardFrameStyle.h"
#include "model/renderer/KeyboardLook.h"
#include "model/renderer/KeyboardTheme.h"
#include "model/shortcuts/AppHotkeys.h"
#include "model/shortcuts/AppKeyboardSkin.h"
#include "model/shortcuts/ToolFocusHotkey.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace fingora {

class AppState;
class KeyboardLayoutSource;
class KeyStatistics;
class LiveKeyState;

// The live key state at one moment.
struct LiveKeyValues {
    bool showFeedback = false;
    std::optional<KeyEvent> lastKeyEvent;
    ActiveModifiers activeModifiers;
    QSet<QString> heldModifierKeys;
    QString typedText;
};

// The settings the modes read; the effective values are the settings state's derived ones.
struct DisplaySettings {
    FingerMapping fingerMapping = FingerMapping::norwegian();
    // The Shift key of the other hand to light with a shifted character, when that applies.
    std::optional<QString> correctShiftHighlight;

    bool effectiveShowFunctionRow = true;
    bool effectiveShowNumberRow = true;
    bool effectiveShowSpaceRow = true;

    KeyboardColorMode keyboardColorMode = KeyboardColorModes::initial;
    KeyboardTheme keyboardTheme = KeyboardThemes::initial;
    Color effectiveKeyLabelColor = KeyboardThemes::keyTextColor(KeyboardThemes::initial);
    KeyLabelColorMode keyLabelColorMode = KeyLabelColorMode::matchKey;
    KeyboardLook keyboardLook = KeyboardLooks::initial;
    KeyboardFrameStyle keyboardFrameStyle = KeyboardFrameStyles::initial;
    BackPanelStyle keyboardBackPanel = BackPanelStyles::initial;
    GlassConfig glassConfig;
    KeyHighlightMode keyHighlightMode = KeyHighlightModes::initial;
    Color keyHighlightColor = Color(0.3, 0.7, 1.0);
    HotkeyHintStyle hotkeyHintStyle = HotkeyHintStyles::initial;
    Color hotkeyHintColor = Color(1.0, 0.8, 0.2);
    CustomColorScheme customScheme;
    double rgbSpeed = 1;

    double highlightStrength = 1;
    double effectiveHighlightStrength = 1;
    double overlayOpacity = 1;
    bool hubOpen = false;
    bool useColoredKeyboard = true;
    KeyFeedbackMode keyFeedbackMode = KeyFeedbackMode::keyAndFinger;

    std::optional<HotkeyMapping> hotkeyMapping;
    QHash<QString, QString> keyLabels;
    bool showHotkeyHints = true;

    // 0 automatic, 1 ansi, 2 iso, 3 jis; the detected form applies to every other value.
    int keyboardFormOverride = 0;
    KeyboardForm detectedForm = KeyboardForm::iso;
    // 0 automatic, 1 show the Touch ID key, 2 hide it.
    int touchIDOverride = 0;
    bool touchIDPresent = false;

    TypingBarMode typingBarMode = TypingBarMode::off;
    double typingBarOpacity = 1;

    // The front application's current tool (its profile's mode for the selected, else the
    // inferred tool): the tool's symbol and its shortcuts. None without a profile or such a tool.
    struct ToolFocus {
        QString symbolName;
        QList<ToolFocusHotkey> hotkeys;
    };
    std::optional<ToolFocus> toolFocus;
    // The front application's own shortcut names and, when the keyboard takes its colours, its
    // tinted look; none without an active profile.
    std::optional<AppHotkeys> appHotkeys;
    std::optional<AppKeyboardSkin> appSkin;

    // The all-day record the heatmap shows and resets; none where no record exists.
    KeyStatistics *statistics = nullptr;
    // 0 characters per minute, any other value words per minute.
    int speedUnit = 0;

    // The last joint of the active finger of the hand pose "BACKSPACE", when the pose library
    // has one (x, y, radius in hand-art units).
    std::optional<QList<double>> backspaceFingertip;

    // The drawn hands, the hands mode and its coach layer.
    HandSettings hands;
};

struct DisplayModeInput {
    DisplaySettings settings;
    LiveKeyValues live;

    // The values the display modes read from the settings state and its live key state; the
    // keyboard form is detected through `layout` unless the settings choose one.
    static DisplayModeInput from(AppState &state, const KeyboardLayoutSource &layout);
    static LiveKeyValues liveValues(const LiveKeyState &live);
    // The user's custom keyboard design from the settings state's custom settings.
    static CustomColorScheme customScheme(const AppState &state);
};

} // namespace fingora
