// The settings tables as a whole, over every row of every group: one row per key, what the save
// writes is what the rows declare, initial values survive the store, the reset reaches every
// row it restores, and every number setting loads inside its limits.

#include "AppStateHarness.h"
#include "model/counter/CounterSettings.h"
#include "model/overlay/OverlaySettings.h"

#include <gtest/gtest.h>

#include <QSet>

#include <limits>

using namespace fingora;
using namespace fingora::testing;

namespace {

std::vector<SettingRow *> rowsOf(const AppState &state)
{
    std::vector<SettingRow *> rows;
    for (const SettingsTable *table : state.settingsTables())
        rows.insert(rows.end(), table->rows().cbegin(), table->rows().cend());
    return rows;
}

// A store the one-time migrations have already run over.
QMap<QString, QVariant> migratedStore()
{
    return {{QStringLiteral("adaptiveFadeModeV2"), true},
        {QStringLiteral("didRemoveSeededBrowsers"), true}};
}

} // namespace

TEST(SettingsTables, EveryKeyHasOneRowAndTheSaveWritesExactlyTheRowsKeys)
{
    AppStateHarness h;
    auto state = h.launched();
    // Snoozes running, so that their keys are written rather than removed.
    state->overlaySettings().snoozedUntil = h.clock.now() + 600;
    state->counterSettings().counterSnoozedUntil = h.clock.now() + 600;
    h.store.clearLog();
    state->saveSettings();

    QSet<QString> declared;
    QSet<QString> saved;
    for (const SettingRow *row : rowsOf(*state)) {
        for (const QString &key : row->keys()) {
            EXPECT_FALSE(declared.contains(key)) << key.toStdString() << " has two rows";
            declared.insert(key);
            if (row->savedBySave())
                saved.insert(key);
        }
    }
    const QStringList written = h.store.writtenKeys();
    EXPECT_EQ(QSet<QString>(written.cbegin(), written.cend()), saved);
    EXPECT_EQ(written.size(), saved.size()) << "a key written twice";
    EXPECT_TRUE(h.store.removedKeys().isEmpty());
}

TEST(SettingsTables, EveryRowsValueAtLaunchSurvivesASaveAndTheNextLaunch)
{
    AppStateHarness h(migratedStore());
    auto first = h.launched();
    first->saveSettings();
    const QMap<QString, QVariant> saved = h.store.snapshot();

    RecordingSettingsStore again(saved);
    auto second = h.launched(again);
    h.clock.advance(5); // past the start-up fade
    second->saveSettings();
    for (const SettingRow *row : rowsOf(*second)) {
        if (!row->savedBySave())
            continue;
        for (const QString &key : row->keys())
            EXPECT_EQ(again.object(key), saved.value(key)) << key.toStdString();
    }
}

TEST(SettingsTables, TheResetAssignsEveryRowItRestoresAndLeavesEachAtItsResetValue)
{
    AppStateHarness h(fixtureValues("older-version.json"));
    auto state = h.launched();
    h.clock.advance(5);

    const std::vector<SettingRow *> rows = rowsOf(*state);
    std::vector<bool> assigned(rows.size(), false);
    std::vector<bool> watched(rows.size(), false);
    SubscriptionBag watches;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Subscription s = rows[i]->watch([&assigned, i](bool) { assigned[i] = true; });
        watched[i] = s.isActive();
        watches += std::move(s);
    }

    state->resetAllSettings();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]->restoredByReset())
            continue;
        if (watched[i]) {
            EXPECT_TRUE(assigned[i]) << rows[i]->key().toStdString() << " not reset";
        }
        EXPECT_TRUE(rows[i]->holdsResetValue()) << rows[i]->key().toStdString();
    }
}

// Whatever a settings file holds for a number setting (edited by hand, written by another
// version, damaged), what loads is inside the range its controls offer. A number setting
// declared without limits fails here.
TEST(SettingsTables, EveryNumberSettingLoadsInsideItsLimitsWhateverIsStored)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QVariant damaged[]
        = {nan, inf, -inf, -5.0, 0.0, 1e308, qlonglong(-5), std::numeric_limits<qlonglong>::max(),
            std::numeric_limits<qlonglong>::min(), QStringLiteral("1e308"), QStringLiteral("-inf")};

    AppStateHarness h(migratedStore());
    auto state = h.launched();
    int numbers = 0;
    for (const SettingRow *row : rowsOf(*state)) {
        if (!row->number())
            continue;
        ++numbers;
        const std::string key = row->key().toStdString();
        const auto limits = row->limits();
        ASSERT_TRUE(limits) << key << " has no limits";
        ASSERT_LE(limits->lo, limits->hi) << key;
        EXPECT_TRUE(limits->holds(*row->number())) << key << " starts outside its limits";

        const auto loaded = [&](const QVariant &stored) {
            QMap<QString, QVariant> values = migratedStore();
            values.insert(row->key(), stored);
            AppStateHarness other(values);
            auto again = other.launched();
            other.clock.advance(5); // past the start-up fade
            for (const SettingRow *r : rowsOf(*again)) {
                if (r->key() == row->key())
                    return *r->number();
            }
            ADD_FAILURE() << key << " has no row in a second state";
            return 0.0;
        };
        for (const QVariant &stored : damaged) {
            const double v = loaded(stored);
            EXPECT_TRUE(limits->holds(v))
                << key << ": " << stored.toString().toStdString() << " loads as " << v;
        }
        // The ends of the range are the user's own choices and load as they stand.
        for (const double end : {limits->lo, limits->hi})
            EXPECT_DOUBLE_EQ(loaded(end), end) << key;
    }
    EXPECT_GT(numbers, 0);
}
