#include "model/tour/TourSettings.h"

namespace fingora {

TourSettings::TourSettings(SettingsGroups &owner)
    : SettingsGroup(owner)
{ }

TourSettings::~TourSettings() = default;

} // namespace fingora
