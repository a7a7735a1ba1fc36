#include "model/tour/TourRecommendation.h"

#include "model/app/AppState.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/overlay/OverlaySettings.h"

namespace fingora {

void applyRecommendation(AppState &state)
{
    const OnboardingJourney &journey = state.onboardingJourney;
    const QString profile = journey.profile();
    if (!journey.progress().editedSettings.contains(QStringLiteral("hands")))
        state.handsAndCoachSettings().showHandsOverlay = profile != QStringLiteral("flow");
    if (!journey.progress().editedSettings.contains(QStringLiteral("autoHide")))
        state.overlaySettings().autoHideWhenIdle = profile != QStringLiteral("learn");
    state.saveSettings();
}

} // namespace fingora
