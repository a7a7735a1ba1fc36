#include "model/overlay/OverlaySettings.h"

#include "model/app/DesktopApplicationIds.h"
#include "platform/ports/SettingsStore.h"

#include <algorithm>

namespace fingora {

namespace {

// Written once with the migrated fade mode: a store can never hold it without the value it
// guards.
const QString kAdaptiveFadeFlag = QStringLiteral("adaptiveFadeModeV2");

} // namespace

OverlaySettings::OverlaySettings(SettingsGroups &owner)
    : SettingsGroup(owner)
{ }

OverlaySettings::~OverlaySettings() = default;

QList<ExcludedApp> OverlaySettings::defaultExcludedApps()
{
    return DesktopApplicationIds::fileManagersAndViewers();
}

void OverlaySettings::readDisplayMode(SettingsIO &io)
{
    if (const auto code = io.integerObject(currentMode.key())) {
        if (const auto mode = enumFromRaw<DisplayMode>(*code))
            currentMode = *mode;
    }
    if (currentMode() != DisplayMode::statisticsHeatmap)
        currentMode = DisplayMode::handsOverlay;
}

void OverlaySettings::writeDisplayMode(SettingsIO &io)
{
    io.store().setInteger(currentMode.key(), rawValue(currentMode()));
}

void OverlaySettings::readOpacity(SettingsIO &io)
{
    const auto opacity = io.realValue(overlayOpacity.key());
    if (!opacity)
        return;
    targetOpacity = std::clamp(*opacity, lowestOpacity, 1.0);
    overlayOpacity = 1.0;
    if (hasCompletedStartupAnimation)
        return;
    // The overlay shows fully opaque for a moment after launch, then fades (the overlay
    // animates the change) to the saved opacity.
    m_startupFadeWork = WorkItem(io.scheduler(), [this] {
        overlayOpacity = targetOpacity;
        hasCompletedStartupAnimation = true;
    });
    m_startupFadeWork.schedule(startupFadeDelay);
}

void OverlaySettings::writeOpacity(SettingsIO &io)
{
    // While the start-up fade waits, the overlay shows fully opaque; the user's opacity is the
    // one the fade is heading for.
    io.store().setDouble(
        overlayOpacity.key(), m_startupFadeWork.isPending() ? targetOpacity : overlayOpacity());
}

void OverlaySettings::readPosition(SettingsIO &io)
{
    const QStringList &keys = m_overlayPositionRow.keys();
    if (const auto x = io.realValue(keys[0]))
        overlayPosition = QPointF(*x, io.realValue(keys[1]).value_or(0.0));
}

void OverlaySettings::writePosition(SettingsIO &io)
{
    const QStringList &keys = m_overlayPositionRow.keys();
    io.store().setDouble(keys[0], overlayPosition.x());
    io.store().setDouble(keys[1], overlayPosition.y());
}

void OverlaySettings::readFadeMode(SettingsIO &io)
{
    const QString &key = adaptiveFadeMode.key();
    if (!io.present(key))
        return;
    qint64 mode = std::clamp<qint64>(io.integer(key), 0, 1);
    if (!io.present(kAdaptiveFadeFlag)) {
        // The two variants swapped codes once. The migrated value and its flag are written
        // together, so a store can never hold the flag without the value it guards.
        mode = 1 - mode;
        io.store().setInteger(key, mode);
        io.store().setBool(kAdaptiveFadeFlag, true);
    }
    adaptiveFadeMode = mode;
}

void OverlaySettings::readExcluded(SettingsIO &io)
{
    const QString &key = excludedApps.key();
    const auto stored = io.store().dataValue(key);
    int skipped = 0;
    const auto decoded = stored ? ExcludedApp::listFromJson(*stored, &skipped) : std::nullopt;
    excludedApps = decoded.value_or(defaultExcludedApps());
    // A list read in part (or not at all) stays stored until it changes.
    m_excludedKeptAsStored.reset();
    if (io.stored(key) && (!decoded || skipped > 0))
        m_excludedKeptAsStored = excludedApps();
}

void OverlaySettings::writeExcluded(SettingsIO &io)
{
    if (m_excludedKeptAsStored && *m_excludedKeptAsStored == excludedApps())
        return;
    io.store().setData(excludedApps.key(), ExcludedApp::listToJson(excludedApps()));
    m_excludedKeptAsStored.reset();
}

} // namespace fingora
