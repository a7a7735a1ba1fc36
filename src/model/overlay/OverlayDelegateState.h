#pragma once
// The application delegate's overlay members that its set-up and its visibility policy share:
// the pending idle hide, the adaptive dimming, and whether the tour window is presented. The
// auto-hidden flag stays the delegate's own (see OverlayDelegateHooks). Owned by the delegate;
// main thread.

#include "model/core/Scheduler.h"

namespace fingora {

struct OverlayDelegateState {
    WorkItem autoHideWorkItem;
    WorkItem flowIdleWork;
    bool flowDimmed = false;
    bool isPresentingOnboarding = false;
    bool suppressOnboardingPanelFollow = false;
};

} // namespace fingora
