#pragma once
// Copies, once per store, the settings an older build kept in a store of its own into the
// program's store, without overwriting anything the program's store already holds. Runs at
// program start, before the application exists.

#include <QString>

#include <functional>
#include <memory>

namespace fingora {

class SettingsStore;

class SettingsMigration {
public:
    // Set to true in the program's store once the migration has run.
    static inline const QString flagKey = QStringLiteral("didMigrateLegacySettings");

    // Opens the older build's store; none when it does not exist. Called at most once, and
    // not at all once the migration has run.
    using OlderStoreOpener = std::function<std::unique_ptr<SettingsStore>()>;

    // Runs the migration unless it already ran for `standard`; `olderName` names the older store
    // in the console line. Returns the number of settings copied.
    static int runIfNeeded(
        SettingsStore &standard, const OlderStoreOpener &openOlder, const QString &olderName);
};

} // namespace fingora
