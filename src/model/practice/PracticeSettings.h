#pragma once
// The practice choices: the level, hard mode and the language the practice texts are in. Each
// is written by its setter the moment it changes, not by the save, and the reset leaves them.

#include "model/app/SettingsGroup.h"
#include "model/practice/PracticeLevel.h"

#include <QString>

namespace fingora {

extern template class Published<PracticeLevel>;

class PracticeSettings : protected SettingsGroup {
    // The state walks the tables.
    friend class AppState;

public:
    explicit PracticeSettings(SettingsGroups &owner);
    ~PracticeSettings();

protected:
    SettingsTable practiceChoiceRows {
        *this, [this](SettingsIO &) { applyContentLanguage(); }, SettingsTable::Writer::setters};

public:
    Setting<PracticeLevel> practiceLevel {practiceChoiceRows, "practiceLevel",
        PracticeLevel::beginner,
        storedAs::byKnownCode(&PracticeLevels::rawValue, &PracticeLevels::fromRaw), keptByReset};
    Setting<bool> hardMode {
        practiceChoiceRows, "practiceHardMode", false, storedAs::always<bool>(), keptByReset};
    // With nothing stored: Norwegian for a Norwegian interface, else English.
    Setting<QString> contentLanguage {practiceChoiceRows, "contentLanguage", QStringLiteral("en"),
        storedAs::custom(this, &PracticeSettings::readContentLanguage), keptByReset};

private:
    void readContentLanguage(SettingsIO &io);
    // The Latin practice texts follow the loaded language.
    void applyContentLanguage();
};

} // namespace fingora
