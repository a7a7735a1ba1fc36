#pragma once
// For tests about other parts of the program: the tour stored as put away without a reminder,
// so a start opens neither the tour nor the permission primer, whatever the session grants.

#include "model/tour/OnboardingJourney.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"

namespace fingora {

inline void putTourAway()
{
    OnboardingJourney::Progress away;
    away.dismissed = true;
    away.reminderDismissed = true;
    JsonFileSettingsStore settings(JsonFileSettingsStore::defaultPath());
    settings.setData(OnboardingJourney::storeKey, away.toJson());
    settings.flush();
}

} // namespace fingora
