#include "platform/linux/xdg/LegacySettingsFile.h"

#include "platform/linux/xdg/JsonFileSettingsStore.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace fingora {

QString legacySettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/fingora/legacy-settings.json");
}

std::unique_ptr<SettingsStore> openLegacySettings(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return nullptr;
    return std::make_unique<JsonFileSettingsStore>(path);
}

} // namespace fingora
