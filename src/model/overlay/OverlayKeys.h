#pragma once
// What the key route and the key listener's wiring ask of the overlay: the toggle chord, a click
// anywhere on screen (which first ends a Spotlight dodge), the move out of the way of the
// desktop's search with Command-Space and back, Escape's dismissal, and Return's. The overlay's
// owner implements it. Main thread.

#include "model/input/MouseClickSnapshot.h"

namespace fingora {

class OverlayKeys {
public:
    virtual ~OverlayKeys() = default;

    virtual void performToggleOverlay(bool fromHotkey) = 0;
    // A click first puts an overlay that dodges the search back (animated, unless its quick
    // controls are revealed), then is judged for the idle hide.
    virtual void endSpotlightDodgeForClick() = 0;
    virtual void handleClickForAutoHide(const MouseClickSnapshot &click) = 0;

    virtual bool isDodgingSpotlight() const = 0;
    virtual void handleSpotlightDodge() = 0;
    virtual void restoreFromSpotlightDodge() = 0;
    // Escape: a dismissal by the user, with its hint.
    virtual void hideOverlayWithFade(bool showHint) = 0;
    // Return: hidden by policy, quickly, the idle hide cancelled.
    virtual bool isAutoHidden() const = 0;
    virtual void hideForReturn() = 0;
};

} // namespace fingora
