#include "model/keymodel/SettingsMigration.h"

#include "platform/ports/SettingsStore.h"
#include "runtime/Log.h"

namespace fingora {

int SettingsMigration::runIfNeeded(
    SettingsStore &standard, const OlderStoreOpener &openOlder, const QString &olderName)
{
    if (standard.boolValue(flagKey).value_or(false))
        return 0;
    // Set first, so the migration never runs twice, even when it copies nothing.
    standard.setBool(flagKey, true);

    const std::unique_ptr<SettingsStore> older = openOlder ? openOlder() : nullptr;
    if (!older)
        return 0;
    const QStringList keys = older->keys();
    if (keys.isEmpty())
        return 0;

    int copied = 0;
    for (const QString &key : keys) {
        if (standard.exists(key))
            continue;
        standard.setObject(key, older->object(key));
        ++copied;
    }
    consoleLine(QStringLiteral("[Fingora] Migrerte ") + QString::number(copied)
        + QStringLiteral(" innstillinger fra ") + olderName);
    return copied;
}

} // namespace fingora
