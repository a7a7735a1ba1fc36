#pragma once
// The speed meters' and the counter window's settings: what the pinned meter shows, the
// window's state and look, the speed unit every speed is shown in, and the counter's snooze.

#include "model/app/SettingsGroup.h"
#include "model/counter/CounterLook.h"

#include <optional>

namespace fingora {

extern template class Published<CounterLook>;
extern template class Published<std::optional<Date>>;

class CounterSettings : protected SettingsGroup {
    // The state walks the tables.
    friend class AppState;

public:
    explicit CounterSettings(SettingsGroups &owner);
    ~CounterSettings();

protected:
    SettingsTable meterRows {*this};
    SettingsTable unitRows {*this};
    SettingsTable counterSnoozeRows {*this};

public:
    Setting<bool> cpmPinned {meterRows, "cpmPinned", false};
    Setting<bool> pinnedShowAccuracy {meterRows, "pinnedShowAccuracy", false};
    Setting<bool> pinnedShowCount {meterRows, "pinnedShowCount", false};
    Setting<bool> pinnedShow1m {meterRows, "pinnedShow1m", false, storedAs::always<bool>()};
    Setting<bool> pinnedShow10m {meterRows, "pinnedShow10m", false, storedAs::always<bool>()};
    Setting<bool> pinnedShow1h {meterRows, "pinnedShow1h", false, storedAs::always<bool>()};
    Setting<bool> pinnedShow7d {meterRows, "pinnedShow7d", false, storedAs::always<bool>()};
    Setting<bool> pinnedShow30d {meterRows, "pinnedShow30d", false, storedAs::always<bool>()};
    Setting<bool> counterWindowEnabled {
        meterRows, "counterWindowEnabled", false, storedAs::always<bool>()};
    Setting<bool> counterCollapsed {meterRows, "counterCollapsed", false, storedAs::always<bool>()};
    Setting<bool> counterFollowField {meterRows, "counterFollowField", true};
    // 0 speed, 1 test, 2 time.
    Setting<qint64> counterTab {meterRows, "counterTab", 0, storedAs::alwaysCodeIn(0, 2)};
    // 0 the default look, 1 the keyboard's, 2 `counterTheme`.
    Setting<qint64> counterThemeMode {
        meterRows, "counterThemeMode", 0, storedAs::alwaysCodeIn(0, 2)};
    Setting<CounterLook> counterTheme {meterRows, "counterTheme", CounterLook::dark,
        storedAs::byCode(&CounterLooks::rawValue, [](long long code) {
            return CounterLooks::fromRaw(code).value_or(CounterLook::dark);
        })};

    // 0 characters per minute, 1 words per minute (a stored value other than 0 loads as 1).
    // With nothing stored it follows the interface language; the reset leaves it.
    Setting<qint64> speedUnit {unitRows, "speedUnit", 1,
        storedAs::within<qint64>(0, 1, storedAs::custom(this, &CounterSettings::readSpeedUnit)),
        keptByReset};

    Setting<std::optional<Date>> counterSnoozedUntil {
        counterSnoozeRows, "counterSnoozedUntil", std::nullopt};

private:
    void readSpeedUnit(SettingsIO &io);
};

} // namespace fingora
