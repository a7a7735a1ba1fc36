#pragma once
// What the overlay panel, the delegate's overlay set-up, the key router and the click handling
// call on the field tracker. The tracker implements it; the panel holds it weakly, so every
// call is a no-op once it is gone or while none exists.

#include "model/placement/ClickVisibility.h"
#include "model/placement/ScreenGeometry.h"

#include <optional>

namespace fingora {

class OverlayFieldTracker {
public:
    virtual ~OverlayFieldTracker() = default;

    // Follow the focused field, or stop following it; both are idempotent.
    virtual void start() = 0;
    virtual void stop() = 0;
    // The quit order: stops, and puts every window it shrank back at once, waiting a moment
    // for that, so that no window stays shrunk after the program ends.
    virtual void stopForQuit() = 0;
    // The session is ending, and may end the program without a quit: every window it shrank
    // gets its size back at once, as at quit, and following goes on (the logout may be
    // cancelled).
    virtual void giveBackRoomNow() = 0;

    // The panel's fade state changed in a way a held-back window restoration waits for.
    virtual void overlayRestorationReadinessChanged() = 0;
    // A fade in began: a held-back restoration is no longer wanted.
    virtual void cancelPendingRoomRestoration() = 0;
    // The user dragged the panel: automatic placement stays off until the next field change.
    virtual void setUserDidManuallyReposition(bool value) = 0;
    virtual void clearPendingClick() = 0;

    // Give back the room taken from other windows.
    virtual void restoreAllRoom(bool duringDismissal) = 0;
    // Return dismissed the overlay: give the room back as the overlay fades.
    virtual void restoreRoomAfterDismissal() = 0;
    // Whether a window is held shrunk now.
    virtual bool hasShrunkWindows() const = 0;
    // A click outside this program is about to be classified; and it was, with this result.
    virtual void pauseRoomForClick() = 0;
    virtual void finishRoomClick(ClickVisibility::Target target, bool insideOverlay, bool hiding)
        = 0;

    // A placement setting changed: place the overlay again.
    virtual void applySettingChange() = 0;
    // The per-application placements changed: place again for the front application.
    virtual void reapplyPlacementForFrontApp() = 0;
    // The keyboard took another shape (the key statistics in its place, or the keyboard back):
    // place it again for the field typed in, unless the user placed it there.
    virtual void keyboardShapeChanged() = 0;

    // A key was pressed: follow the caret.
    virtual void updateCaretPosition() = 0;
    // The screen the user types on, from what the tracker last learned; none when unknown.
    virtual std::optional<PlacementScreen> focusedFieldScreen() const = 0;
};

} // namespace fingora
