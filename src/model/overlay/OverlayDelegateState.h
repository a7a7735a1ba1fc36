#pragma once
// The overlay's own state, shared by its parts (the set-up, the commands and the visibility
// policy): the panel on screen, why a switched-on overlay is off screen, the pending idle hide,
// the adaptive dimming, whether the tour window is presented, and the front application as the
// exclusion sees it. Owned by the overlay's owner; the other features reach it only through
// OverlayControl. Main thread.

#include "runtime/Scheduler.h"

#include <QString>

#include <optional>

namespace fingora {

// The visibility policy's fades (seconds): the idle hide, a snooze and Escape fade out slowly; a
// click outside, an excluded application, Return and the hide button quickly; every show of the
// policy fades in alike.
namespace VisibilityFades {
inline constexpr double slowOut = 0.7;
inline constexpr double quickOut = 0.26;
inline constexpr double in = 0.22;
} // namespace VisibilityFades

class OverlayPanel;

struct OverlayDelegateState {
    // The panel on screen, from its set-up until it is released.
    OverlayPanel *panel = nullptr;
    // Hidden by a policy; put away by the user. Every show or hide decision reads and writes them.
    bool isAutoHidden = false;
    bool dismissedByUser = false;
    WorkItem autoHideWorkItem;
    WorkItem flowIdleWork;
    bool flowDimmed = false;
    bool isPresentingOnboarding = false;
    bool suppressOnboardingPanelFollow = false;

    // The lower-cased id of the front application, updated on every activation.
    std::optional<QString> cachedFrontBundleId;
    // The id of an excluded application in which the user summoned the overlay; the exclusion
    // is suspended while it stays in front.
    std::optional<QString> excludedAppOverrideId;
    // The overlay was hidden because the front application is excluded; only then does
    // leaving it bring the overlay back.
    bool hiddenByExcludedApp = false;
};

// Ends the adaptive dimming: the pending dim cancelled, and a dimmed panel back at full alpha
// over `duration` seconds.
void undimOverlay(OverlayDelegateState &state, OverlayPanel *panel, double duration);

} // namespace fingora
