#pragma once
// What the overlay panel, the delegate's overlay set-up and its visibility policy call on the
// field tracker. The tracker implements it; the panel holds it weakly, so every call is a no-op
// once it is gone or while none exists. The room calls of a click answer as a tracker that
// shrank nothing until the tracker makes room.

#include "model/placement/ClickVisibility.h"

namespace fingora {

class OverlayFieldTracker {
public:
    virtual ~OverlayFieldTracker() = default;

    // Follow the focused field, or stop following it; both are idempotent.
    virtual void start() = 0;
    virtual void stop() = 0;

    // The panel's fade state changed in a way a held-back window restoration waits for.
    virtual void overlayRestorationReadinessChanged() = 0;
    // A fade in began: a held-back restoration is no longer wanted.
    virtual void cancelPendingRoomRestoration() = 0;
    // The user dragged the panel: automatic placement stays off until the next field change.
    virtual void setUserDidManuallyReposition(bool value) = 0;
    virtual void clearPendingClick() = 0;

    // Give back the room taken from other windows.
    virtual void restoreAllRoom(bool duringDismissal) = 0;
    // A placement setting changed: place the overlay again.
    virtual void applySettingChange() = 0;
    // The per-application placements changed: place again for the front application.
    virtual void reapplyPlacementForFrontApp() = 0;

    // Whether it holds another application's window shrunk to make room.
    virtual bool hasShrunkWindows() const { return false; }
    // A click is being classified: hold a room restoration back until it is decided.
    virtual void pauseRoomForClick() { }
    // How the click ended: what it hit, whether it landed in the overlay taking clicks, and
    // whether the overlay is now hidden by the policy.
    virtual void finishRoomClick(ClickVisibility::Target target, bool insideOverlay, bool hiding)
    {
        (void)target;
        (void)insideOverlay;
        (void)hiding;
    }
};

} // namespace fingora
