#pragma once
// Where an older build kept its settings: a second store file beside the settings file, in the
// same format. It normally does not exist; the settings migration reads it once.

#include "platform/ports/SettingsStore.h"

#include <QString>

#include <memory>

namespace fingora {

// $XDG_CONFIG_HOME/fingora/legacy-settings.json
QString legacySettingsPath();

// The older build's settings, read-only in practice; none when the file does not exist.
std::unique_ptr<SettingsStore> openLegacySettings(const QString &path = legacySettingsPath());

} // namespace fingora
