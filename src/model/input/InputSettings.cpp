#include "model/input/InputSettings.h"

namespace fingora {

InputSettings::InputSettings(SettingsGroups &owner)
    : SettingsGroup(owner)
{ }

InputSettings::~InputSettings() = default;

} // namespace fingora
