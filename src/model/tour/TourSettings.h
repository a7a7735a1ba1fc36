#pragma once
// Whether the user finished the onboarding tour, and the step it was left at. The tour keeps
// its own progress record beside these (OnboardingJourney); the reset leaves both.

#include "model/app/SettingsGroup.h"
#include "model/tour/OnboardingJourney.h"

namespace fingora {

class TourSettings : protected SettingsGroup {
    // The state walks the tables.
    friend class AppState;

public:
    explicit TourSettings(SettingsGroups &owner);
    ~TourSettings();

protected:
    SettingsTable tourRows {*this};

public:
    Setting<bool> hasCompletedOnboarding {tourRows, "hasCompletedOnboarding", false, keptByReset};
    // The raw value of the tour page reached.
    Setting<qint64> onboardingStep {tourRows, "onboardingStep", 0,
        storedAs::codeIn(0, OnboardingJourney::pageCount - 1), keptByReset};
};

} // namespace fingora
