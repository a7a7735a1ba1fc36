// Saving and loading the settings: every table of the groups walked in the settings file's
// order, each row with its own stored form, conversions, clamps and migrations.

#include "model/app/AppState.h"

#include "model/counter/CounterSettings.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/input/InputSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/practice/PracticeSettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/GeneralSettings.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "model/tour/TourSettings.h"

#include "platform/ports/SettingsStore.h"

#include <algorithm>

namespace fingora {

// The order the save writes the tables in (the order of the settings file's keys) and the load
// reads them in. The practice choices come first for the load; their setters write them.
std::vector<SettingsTable *> AppState::tablesInFileOrder()
{
    std::vector<SettingsTable *> order {&practiceSettings().practiceChoiceRows,
        &generalSettings().languageRows, &tourSettings().tourRows, &overlaySettings().displayRows,
        &shortcutSettings().shortcutRows, &placementSettings().followingRows,
        &counterSettings().meterRows, &m_testLengthRows, &counterSettings().unitRows,
        &placementSettings().clickFallbackRows, &keyboardLookSettings().formRows,
        &overlaySettings().visibilityRows, &placementSettings().roomRows,
        &overlaySettings().exclusionRows, &generalSettings().presenceRows,
        &overlaySettings().snoozeRows, &counterSettings().counterSnoozeRows,
        &inputSettings().typingBarRows, &handsAndCoachSettings().handRows,
        &keyboardLookSettings().lookRows};
    // A table not placed above follows, group by group.
    for (const SettingsGroup *group : settingsGroups()) {
        for (SettingsTable *table : group->tables()) {
            if (std::find(order.cbegin(), order.cend(), table) == order.cend())
                order.push_back(table);
        }
    }
    return order;
}

std::vector<const SettingsTable *> AppState::settingsTables() const
{
    return {m_fileOrder.cbegin(), m_fileOrder.cend()};
}

Stored<int> AppState::testLengthForm()
{
    const auto read
        = [](Published<int> &length, const int &initial, SettingsIO &io, const QStringList &k) {
              // Only a length the test offers; anything else is the default minute.
              if (!io.present(k.front()))
                  return;
              const qint64 seconds = io.integer(k.front());
              length = TypingTest::isOfferedDuration(seconds) ? static_cast<int>(seconds) : initial;
          };
    const auto write = [](const int &length, SettingsIO &io, const QStringList &k) {
        io.store().setInteger(k.front(), length);
    };
    const auto [shortest, longest] = std::minmax_element(
        std::cbegin(TypingTest::offeredDurations), std::cend(TypingTest::offeredDurations));
    return storedAs::within(*shortest, *longest, Stored<int> {read, write});
}

// --- Saving ---

void AppState::requestSaveOnEveryChange()
{
    // After the value is stored and the property's own reactions have run, so their order
    // stays as it is.
    for (SettingsTable *table : m_fileOrder) {
        for (SettingRow *row : table->rows()) {
            if (!row->savedBySave())
                continue;
            m_saveOnChange += row->watch([this](bool changed) {
                if (changed)
                    saveSettingsDebounced();
            });
        }
    }
}

void AppState::saveSettingsDebounced()
{
    m_saveWorkItem.cancel();
    m_saveWorkItem = WorkItem(m_scheduler, [this] { saveSettings(); });
    m_saveWorkItem.schedule(saveDebounceSeconds);
}

void AppState::saveSettings()
{
    SettingsIO io(m_defaults, m_scheduler);
    for (SettingsTable *table : m_fileOrder)
        table->save(io);
}

void AppState::store(SettingRow &row)
{
    SettingsIO io(m_defaults, m_scheduler);
    row.save(io);
}

// --- Loading ---

void AppState::loadSettings()
{
    linkPracticeObjects();
    applySavedKeys();
}

void AppState::linkPracticeObjects()
{
    practice->stats = practiceStats;
    adaptive.stats = practiceStats;
    fixedText.stats = practiceStats;
    arcade.stats = practiceStats;
    sushi.stats = practiceStats;
    typingTest.stats = practiceStats;
    skillGrade.stats = practiceStats;
    skillGrade.practice = practice;
    // The shared record may be held a little longer by a pending save: its callback checks that
    // the state is still there.
    const std::weak_ptr<bool> alive = m_alive;
    practiceStats->onMajorEvent = [this, alive] {
        if (alive.lock())
            skillGrade.reevaluate(true);
    };
}

void AppState::applySavedKeys()
{
    SettingsIO io(m_defaults, m_scheduler);
    for (SettingsTable *table : m_fileOrder)
        table->load(io);
}

} // namespace fingora
