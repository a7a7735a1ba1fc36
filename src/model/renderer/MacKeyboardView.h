#pragma once
// The whole on-screen keyboard as a value: every field its creator (a display mode, the hands
// overlay, the gallery) fills in, and the rules that decide for each key whether it is lit,
// which finger types it, which shortcut name it shows, which tool hint it carries, and which
// chassis is drawn behind the rows. Rebuilt on every change of the settings or the live keys;
// it keeps no state. The row tables are the shared constants of KeyboardRowTables.

#include "model/app/AppEnums.h"
#include "model/keymodel/ActiveModifiers.h"
#include "model/keymodel/Finger.h"
#include "model/keymodel/FingerMapping.h"
#include "model/keymodel/HotkeyMapping.h"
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
#include "model/renderer/KeyboardRowTables.h"
#include "model/renderer/KeyboardTheme.h"
#include "model/shortcuts/AppHotkeys.h"
#include "model/shortcuts/AppKeyboardSkin.h"
#include "model/shortcuts/ToolFocusHotkey.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace fingora {

// Which backdrop sits behind the rows.
enum class KeyboardChassis { glass, rgb, metal, plain };

struct MacKeyboardView {
    FingerMapping fingerMapping = FingerMapping::norwegian();
    double scale = 1;
    // The pressed or expected key, and the Shift key to use with it.
    std::optional<QString> highlightedKey;
    std::optional<QString> secondaryHighlightedKey;
    QSet<QString> heldModifierKeys;
    bool showFunctionRow = true;
    bool showNumberRow = true;
    bool showSpaceRow = true;
    KeyboardColorMode colorMode = KeyboardColorModes::initial;
    KeyboardTheme keyboardTheme = KeyboardThemes::initial;
    Color keyLabelColor = KeyboardThemes::keyTextColor(KeyboardThemes::initial);
    KeyLabelColorMode keyLabelColorMode = KeyLabelColorMode::matchKey;
    KeyboardLook keyboardLook = KeyboardLooks::initial;
    KeyboardFrameStyle frameStyle = KeyboardFrameStyles::initial;
    BackPanelStyle backPanel = BackPanelStyles::initial;
    GlassConfig glass;
    bool labelsOnly = false;
    std::optional<QString> soloLabelKey;
    bool hideLabels = false;
    double highlightStrength = 1;
    double baseOpacity = 1;
    std::optional<QSet<Finger>> spotlightFingers;
    bool homeRowSpotlight = false;
    ActiveModifiers activeModifiers;
    std::optional<HotkeyMapping> hotkeyMapping;
    // Legends the current input source gives its keys; empty when it gives none.
    QHash<QString, QString> keyLabels;
    KeyboardForm form = KeyboardForm::iso;
    bool hasTouchID = false;
    bool showHotkeyHints = true;
    std::optional<QString> typedText;
    TypingBarMode typingBarMode = TypingBarMode::off;
    double typingBarOpacity = 1;
    double typingBarFade = 1;
    KeyHighlightMode keyHighlightMode = KeyHighlightModes::initial;
    Color keyHighlightColor = Color(0.3, 0.7, 1.0);
    HotkeyHintStyle hotkeyHintStyle = HotkeyHintStyles::initial;
    Color hotkeyHintColor = Color(1.0, 0.8, 0.2);
    std::optional<CustomColorScheme> customScheme;
    double rgbSpeed = 1;
    std::optional<AppKeyboardSkin> appSkin;
    std::optional<AppHotkeys> appHotkeys;
    QHash<QString, ToolFocusHotkey> toolHotkeyHints;
    QStringList functionIcons = KeyboardRowTables::functionIcons();
    // The last joint of the active finger of the hand pose "BACKSPACE", when the hand-pose
    // library has such a pose; it places the pop-up Backspace under that fingertip.
    std::optional<QList<double>> backspaceFingertip;

    // Key unit and gap between keys, in points.
    double keyUnit() const { return 44 * scale; }
    double keySpacing() const { return 4 * scale; }

    KeyRow functionRow() const;
    // The input source's legends on every key without an icon.
    KeyRow relabel(const KeyRow &row) const;
    // While fn is held, F1 to F12 show their labels instead of their symbols.
    KeyRow fnRow(const KeyRow &row) const;

    bool isKeyHighlighted(const KeyDef &key) const;
    // The same rule with what it reads of the view worked out once, for asking it of every key.
    class LitKeys {
    public:
        explicit LitKeys(const MacKeyboardView &view);
        bool contains(const KeyDef &key) const;

    private:
        const QSet<QString> &m_held;
        std::optional<QString> m_secondary;
        bool m_anyLit = false;
        bool m_arrowLit = false;
        bool m_upDownLit = false;
        // The names, upper case, that the highlighted key lights.
        QStringList m_names;
    };
    // The ISO Enter lights from the highlighted key alone.
    bool isEnterHighlighted() const;
    // The shortcut the key performs with the held modifiers: the front application's table
    // first, then the layout's.
    std::optional<QString> hotkeyLabel(const KeyDef &key) const;
    std::optional<Finger> finger(const KeyDef &key) const;
    std::optional<ToolFocusHotkey> toolHotkeyHint(const KeyDef &key) const;
    // The colour of shortcut marks: the skin's accent while a skin is active.
    Color effectiveHotkeyHintColor() const;

    Color backPanelFill() const;
    std::optional<Color> metalFrameTint() const;
    std::optional<Color> metalPlateTint() const;
    KeyboardChassis chassis() const;

    // The pop-up Backspace: the form's Backspace key, shown while the number row is hidden and
    // Backspace is the lit key.
    bool hasPopUpBackspace() const { return !showNumberRow; }
    bool popUpBackspaceVisible() const;
    KeyRow popUpBackspaceRow() const;
    double compactBackspaceY() const;

    // Rows that are drawn, top to bottom, with their final legends.
    KeyboardRowTables::FormRows formRows() const { return KeyboardRowTables::rows(form); }

    // Characters typed with Shift or Option on the built-in layout, to the key that types them.
    static const QHash<QString, QString> &shiftMappings();
    // Letters that count as the same key.
    static const QList<QStringList> &norwegianEquivalents();

    bool operator==(const MacKeyboardView &) const = default;
};

} // namespace fingora
