#pragma once
// What the overlay keyboard offers the program's other features: its panel, why it is off
// screen, and the shows, hides, fades and snoozes they ask for. Why a switched-on overlay is off
// screen (hidden by a policy, put away by the user) and whether the tour holds it are the
// overlay's own state: the other features read and change them only here. The overlay's owner
// implements it. Main thread.

#include "platform/ports/RunningApplication.h"
#include "runtime/Signal.h"

#include <optional>

namespace fingora {

class OverlayPanel;

class OverlayControl {
public:
    // Why a switched-on overlay is off screen: hidden by a policy (idle, a click, an excluded
    // application, Return, a snooze), and put away by the user (Escape, the hide button, a
    // snooze), which only typing, the toggle or a summon undoes.
    struct Hiding {
        bool autoHidden = false;
        bool dismissedByUser = false;
        bool operator==(const Hiding &) const = default;
    };

    virtual ~OverlayControl() = default;

    // The panel on screen; none before the launch made it and while a reload makes it anew.
    virtual OverlayPanel *panel() const = 0;
    virtual Hiding hiding() const = 0;
    // The overlay is to be seen again: neither hidden by a policy nor put away by the user.
    virtual void forgetHiding() = 0;
    // A policy's hide no longer holds (shortcuts-only mode went off); the user's dismissal stays.
    virtual void forgetAutoHidden() = 0;

    // The tour window is presented: no idle hide, no dismissal, no coach and no counter then.
    // The overlay keeps why it was off screen when the tour took it, for the tour's end.
    virtual bool isPresentingTour() const = 0;
    virtual void setPresentingTour(bool presenting) = 0;
    // Off screen again for the reasons it had when the tour took it.
    virtual void restoreHidingFromBeforeTour() = 0;
    // Whether the tour window goes where the overlay goes (not while the tour places the
    // overlay itself); sent when the overlay moved or resized and it does.
    virtual bool tourWindowFollows() const = 0;
    virtual void setTourWindowFollows(bool follows) = 0;
    virtual Signal<> &tourWindowMustFollow() = 0;

    // The user's commands: the toggle (from the tray, or the chord with its keys lit), the
    // summon of a later launch, the show for the settings, the hide button, the snooze (a
    // negative count until the start of the next day) and its end.
    virtual void toggle(bool fromHotkey) = 0;
    virtual void summon() = 0;
    virtual void showForSettings() = 0;
    virtual void hideFromButton() = 0;
    virtual void snooze(int minutes) = 0;
    virtual void cancelSnooze() = 0;

    // The idle hide, armed anew or put off.
    virtual void scheduleAutoHide() = 0;
    virtual void cancelAutoHide() = 0;
    // The adaptive dimming ended now, or started over when nothing holds the overlay up.
    virtual void undim() = 0;
    virtual void rescheduleFlowDimIfIdle() = 0;

    // The front application as the per-application exclusion follows it: excluded without the
    // user's summon there; the last one in front other than this program; this program itself.
    virtual bool frontAppExcluded() const = 0;
    virtual std::optional<RunningApplication> lastNonOwnFrontApp() const = 0;
    virtual bool isOwnApplication(const RunningApplication &app) const = 0;
};

} // namespace fingora
