#include "model/keymodel/SettingsMigration.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"
#include "platform/linux/xdg/LegacySettingsFile.h"
#include "platform/ports/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <optional>

using namespace fingora;

namespace {

const QString kOlderName = QStringLiteral("com.fingora.Fingora");

struct MigrationRun {
    int copied = 0;
    int opened = 0;
    std::string log;
};

MigrationRun migrate(SettingsStore &standard, const std::optional<QMap<QString, QVariant>> &older)
{
    MigrationRun run;
    ::testing::internal::CaptureStderr();
    run.copied = SettingsMigration::runIfNeeded(
        standard,
        [&]() -> std::unique_ptr<SettingsStore> {
            ++run.opened;
            if (!older)
                return nullptr;
            return std::make_unique<MemorySettingsStore>(*older);
        },
        kOlderName);
    run.log = ::testing::internal::GetCapturedStderr();
    return run;
}

} // namespace

TEST(SettingsMigration, CopiesOnlyWhatTheStoreLacksOnce)
{
    const QVariant a = QStringLiteral("old A"), b = 3LL;
    struct Case {
        const char *name;
        QMap<QString, QVariant> standard;
        std::optional<QMap<QString, QVariant>> older;
        int copied;
        const char *log;
        QMap<QString, QVariant> after; // besides the flag
    };
    const Case cases[] = {
        {"no older store", {}, std::nullopt, 0, "", {}},
        {"an empty older store", {}, QMap<QString, QVariant> {}, 0, "", {}},
        {"keys already present stay", {{"A", QStringLiteral("mine")}},
            QMap<QString, QVariant> {{"A", a}, {"B", b}}, 1,
            "[Fingora] Migrerte 1 innstillinger fra com.fingora.Fingora\n",
            {{"A", QStringLiteral("mine")}, {"B", b}}},
        {"nothing to copy is still reported", {{"A", QStringLiteral("mine")}},
            QMap<QString, QVariant> {{"A", a}}, 0,
            "[Fingora] Migrerte 0 innstillinger fra com.fingora.Fingora\n",
            {{"A", QStringLiteral("mine")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemorySettingsStore standard(c.standard);
        const MigrationRun first = migrate(standard, c.older);
        EXPECT_EQ(first.copied, c.copied);
        EXPECT_EQ(first.opened, 1);
        EXPECT_EQ(first.log, c.log);
        QMap<QString, QVariant> expected = c.after;
        expected.insert(SettingsMigration::flagKey, true);
        EXPECT_EQ(standard.snapshot(), expected);

        // The next launch reads nothing, writes nothing and says nothing.
        const int writes = standard.writeCount();
        const MigrationRun second = migrate(standard, c.older);
        EXPECT_EQ(second.opened, 0);
        EXPECT_EQ(second.copied, 0);
        EXPECT_EQ(second.log, "");
        EXPECT_EQ(standard.writeCount(), writes);
    }
}

TEST(SettingsMigration, OlderSettingsFileReachesTheSettingsFileWithTheirKinds)
{
    QTemporaryDir dir;
    const QString settingsPath = dir.filePath(QStringLiteral("fingora/settings.json"));
    const QString legacyPath = dir.filePath(QStringLiteral("fingora/legacy-settings.json"));
    EXPECT_EQ(openLegacySettings(legacyPath), nullptr) << "normally there is no older file";

    const Date snooze = Date::fromReferenceSeconds(800000000.5);
    {
        JsonFileSettingsStore legacy(legacyPath);
        legacy.setDouble(QStringLiteral("overlayOpacity"), 0.75);
        legacy.setInteger(QStringLiteral("keyboardTheme"), 4);
        legacy.setDate(QStringLiteral("snoozeUntil"), snooze);
        legacy.setDictionary(QStringLiteral("keyStatistics"), {{QStringLiteral("A"), 9LL}});
        legacy.setBool(QStringLiteral("showHands"), false);
    }
    {
        JsonFileSettingsStore standard(settingsPath);
        standard.setBool(QStringLiteral("showHands"), true);
        ::testing::internal::CaptureStderr();
        const int copied = SettingsMigration::runIfNeeded(
            standard, [&] { return openLegacySettings(legacyPath); }, legacyPath);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[Fingora] Migrerte 4 innstillinger fra " + legacyPath.toStdString() + "\n");
        EXPECT_EQ(copied, 4);
    }
    JsonFileSettingsStore reopened(settingsPath);
    EXPECT_EQ(reopened.boolValue(SettingsMigration::flagKey), true);
    EXPECT_EQ(reopened.doubleValue(QStringLiteral("overlayOpacity")), 0.75);
    EXPECT_EQ(reopened.integerValue(QStringLiteral("keyboardTheme")), 4);
    EXPECT_EQ(reopened.dateValue(QStringLiteral("snoozeUntil")), snooze);
    EXPECT_EQ(reopened.dictionaryValue(QStringLiteral("keyStatistics")),
        (QVariantMap {{QStringLiteral("A"), 9LL}}));
    EXPECT_EQ(reopened.boolValue(QStringLiteral("showHands")), true);
}
