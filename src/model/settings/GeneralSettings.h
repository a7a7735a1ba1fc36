#pragma once
// The settings panel's own settings, which belong to no other feature: the interface language,
// and whether the program starts at login and shows itself in the dock and the tray.

#include "model/app/SettingsGroup.h"
#include "model/keymodel/AppLanguage.h"

namespace fingora {

extern template class Published<AppLanguage>;

class GeneralSettings : protected SettingsGroup {
    // The state walks the tables.
    friend class AppState;

public:
    explicit GeneralSettings(SettingsGroups &owner);
    ~GeneralSettings();

protected:
    SettingsTable languageRows {*this};
    SettingsTable presenceRows {*this};

public:
    // A new settings state starts from the saved language; the reset makes it follow the
    // system again.
    Setting<AppLanguage> appLanguage {languageRows, "appLanguage", AppLanguage::system,
        storedAs::custom(this, &GeneralSettings::readLanguage, &GeneralSettings::writeLanguage)};

    Setting<bool> launchAtLogin {presenceRows, "launchAtLogin", true};
    Setting<bool> showInDock {presenceRows, "showInDock", true};
    Setting<bool> showInMenuBar {presenceRows, "showInMenuBar", true};

private:
    // A stored raw value that names a language other than the current one is applied.
    void readLanguage(SettingsIO &io);
    void writeLanguage(SettingsIO &io);
};

} // namespace fingora
