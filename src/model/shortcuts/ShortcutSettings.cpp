#include "model/shortcuts/ShortcutSettings.h"

namespace fingora {

ShortcutSettings::ShortcutSettings(SettingsGroups &owner)
    : SettingsGroup(owner)
{ }

ShortcutSettings::~ShortcutSettings() = default;

void ShortcutSettings::readAppShortcuts(SettingsIO &io)
{
    if (io.present(appShortcutsEnabled.key()))
        appShortcutsEnabled = false;
}

} // namespace fingora
