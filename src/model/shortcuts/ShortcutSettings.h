#pragma once
// The shortcut features' settings: the shortcut pocket, the chord that shows and hides the
// keyboard, the popup while a modifier is held, the shortcuts-only mode and the application
// shortcut profiles.

#include "model/app/SettingsGroup.h"
#include "model/keymodel/ToggleHotkey.h"

namespace fingora {

extern template class Published<ToggleHotkey>;

class ShortcutSettings : protected SettingsGroup {
    // The state walks the tables.
    friend class AppState;

public:
    explicit ShortcutSettings(SettingsGroups &owner);
    ~ShortcutSettings();

protected:
    SettingsTable shortcutRows {*this};

public:
    Setting<bool> shortcutPocketEnabled {shortcutRows, "shortcutPocketEnabled", false};
    Setting<ToggleHotkey> toggleHotkey {shortcutRows, "toggleHotkey", ToggleHotkey::ctrlOptCmdK,
        storedAs::byKnownCode(&ToggleHotkeys::rawValue, &ToggleHotkeys::fromRaw)};
    Setting<bool> popupOnModifierHold {shortcutRows, "popupOnModifierHold", false};
    Setting<bool> reserveRightCommandForDictation {
        shortcutRows, "reserveRightCommandForDictation", true};
    Setting<bool> shortcutsOnlyMode {shortcutRows, "shortcutsOnlyMode", false};
    Setting<bool> shortcutsOnlyPopup {shortcutRows, "shortcutsOnlyPopup", false};
    Setting<bool> showHiddenShortcutHint {shortcutRows, "showHiddenShortcutHint", true};
    // Application shortcuts start off after every launch: a stored value is not read, it only
    // turns them off.
    Setting<bool> appShortcutsEnabled {shortcutRows, "appShortcutsEnabled", false,
        storedAs::custom(this, &ShortcutSettings::readAppShortcuts)};
    Setting<bool> dimHandsOnShortcuts {shortcutRows, "dimHandsOnShortcuts", true};

private:
    void readAppShortcuts(SettingsIO &io);
};

} // namespace fingora
