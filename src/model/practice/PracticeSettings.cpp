#include "model/practice/PracticeSettings.h"

#include "model/keymodel/L10n.h"
#include "model/practice/PracticeContent.h"

namespace fingora {

PracticeSettings::PracticeSettings(SettingsGroups &owner)
    : SettingsGroup(owner)
{ }

PracticeSettings::~PracticeSettings() = default;

void PracticeSettings::readContentLanguage(SettingsIO &io)
{
    if (const auto language = io.string(contentLanguage.key()))
        contentLanguage = *language;
    else
        contentLanguage = L10n::shared().effectiveCode().startsWith(QLatin1String("nb"))
            ? QStringLiteral("nb")
            : QStringLiteral("en");
}

void PracticeSettings::applyContentLanguage()
{
    PracticeContent::setLatinContentLanguage(contentLanguage());
}

} // namespace fingora
