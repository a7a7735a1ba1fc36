#include "model/placement/PlacementSettings.h"

#include "model/app/DesktopApplicationIds.h"
#include "platform/ports/SettingsStore.h"

#include <cmath>

namespace fingora {

namespace {

// Written once the seeded browser placements have been removed from the store's list.
const QString kSeededBrowsersFlag = QStringLiteral("didRemoveSeededBrowsers");

// JSON cannot carry a non-finite offset; such a list is not encoded.
std::optional<QByteArray> placementsToJson(const QList<AppPlacementConfig> &placements)
{
    for (const AppPlacementConfig &p : placements) {
        if (!std::isfinite(p.offsetX) || !std::isfinite(p.offsetY))
            return std::nullopt;
    }
    return AppPlacementConfig::listToJson(placements);
}

QList<AppPlacementConfig> defaultPlacements()
{
    return {AppPlacementConfig {
        QStringLiteral("claude"), QStringLiteral("Claude"), PlacementAnchor::bottomCenter, 0, 96}};
}

} // namespace

PlacementSettings::PlacementSettings(SettingsGroups &owner)
    : SettingsGroup(owner)
{ }

PlacementSettings::~PlacementSettings() = default;

void PlacementSettings::readPlacements(SettingsIO &io)
{
    const QString &key = appPlacements.key();
    const auto stored = io.store().dataValue(key);
    int skipped = 0;
    const auto decoded
        = stored ? AppPlacementConfig::listFromJson(*stored, &skipped) : std::nullopt;
    appPlacements = decoded.value_or(defaultPlacements());
    m_placementsKeptAsStored.reset();
    if (io.stored(key) && (!decoded || skipped > 0))
        m_placementsKeptAsStored = appPlacements();
    if (io.boolean(kSeededBrowsersFlag))
        return;
    // Browsers were once seeded with fixed placements; they are removed once per store, and
    // the cleaned list is written together with the flag that guards it.
    QList<AppPlacementConfig> cleaned = appPlacements();
    const QStringList browsers = DesktopApplicationIds::seededBrowsers();
    cleaned.removeIf(
        [&browsers](const AppPlacementConfig &p) { return browsers.contains(p.appId.toLower()); });
    if (!m_placementsKeptAsStored || cleaned != appPlacements()) {
        appPlacements = cleaned;
        if (const auto json = placementsToJson(cleaned))
            io.store().setData(key, *json);
        m_placementsKeptAsStored.reset();
    }
    io.store().setBool(kSeededBrowsersFlag, true);
}

void PlacementSettings::writePlacements(SettingsIO &io)
{
    // A stored list that could not be read whole stays as it is until the list is changed.
    if (m_placementsKeptAsStored && *m_placementsKeptAsStored == appPlacements())
        return;
    if (const auto json = placementsToJson(appPlacements()))
        io.store().setData(appPlacements.key(), *json);
    m_placementsKeptAsStored.reset();
}

} // namespace fingora
