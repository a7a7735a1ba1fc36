#include "model/counter/CounterSettings.h"

#include "model/keymodel/L10n.h"

namespace fingora {

CounterSettings::CounterSettings(SettingsGroups &owner)
    : SettingsGroup(owner)
{ }

CounterSettings::~CounterSettings() = default;

void CounterSettings::readSpeedUnit(SettingsIO &io)
{
    if (io.present(speedUnit.key())) {
        speedUnit = io.integer(speedUnit.key()) == 0 ? 0 : 1;
        return;
    }
    static const QStringList cjk {"ko", "ja", "zh-Hans", "zh-Hant"};
    speedUnit = cjk.contains(L10n::shared().effectiveCode()) ? 0 : 1;
}

} // namespace fingora
