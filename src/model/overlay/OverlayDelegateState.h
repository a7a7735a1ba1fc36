#pragma once
// The application delegate's overlay members that its set-up and its visibility policy share:
// the pending idle hide, the adaptive dimming, and whether the tour window is presented.
// Owned by the delegate; main thread.

#include "model/core/Scheduler.h"

namespace fingora {

struct OverlayDelegateState {
    WorkItem autoHideWorkItem;
    bool isAutoHidden = false;
    bool dismissedByUser = false;
    WorkItem flowIdleWork;
    bool flowDimmed = false;
    bool isPresentingOnboarding = false;
    bool suppressOnboardingPanelFollow = false;
};

} // namespace fingora
