#include "model/settings/GeneralSettings.h"

#include "platform/ports/SettingsStore.h"

namespace fingora {

GeneralSettings::GeneralSettings(SettingsGroups &owner)
    : SettingsGroup(owner)
{ }

GeneralSettings::~GeneralSettings() = default;

void GeneralSettings::readLanguage(SettingsIO &io)
{
    if (const auto raw = io.string(appLanguage.key())) {
        if (const auto language = AppLanguage::fromRaw(*raw);
            language && *language != appLanguage())
            appLanguage = *language;
    }
}

void GeneralSettings::writeLanguage(SettingsIO &io)
{
    io.store().setString(appLanguage.key(), appLanguage().rawValue());
}

} // namespace fingora
