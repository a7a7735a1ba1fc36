#pragma once
// The overlay keyboard's owner in the model: its own state (the panel on screen, why a
// switched-on overlay is off screen, whether the tour holds it), its visibility policy and the
// user's commands over it, behind the interface the other features use. The program's overlay
// host adds the window and the screen dimmer. Main thread.

#include "model/input/KeyConsumer.h"
#include "model/overlay/OverlayCommands.h"
#include "model/overlay/OverlayControl.h"
#include "model/overlay/OverlayKeys.h"
#include "model/overlay/OverlayDelegateState.h"
#include "model/overlay/VisibilityPolicy.h"

#include <memory>

namespace fingora {

class AppState;
class ClickGeneration;
class KeyLight;
class OverlayFieldTracker;
class TrayMenu;
class VisibilityDesktop;

class OverlayVisibility : public OverlayControl, public OverlayKeys {
public:
    // Everything passed in must outlive this object: `placement` is the field tracker,
    // `clicks` and `keyLight` the key router's, `menu` the tray's.
    OverlayVisibility(AppState &state, Scheduler &scheduler, OverlayFieldTracker &placement,
        ClickGeneration &clicks, KeyLight &keyLight, TrayMenu &menu, VisibilityDesktop &desktop);
    ~OverlayVisibility() override;
    OverlayVisibility(const OverlayVisibility &) = delete;
    OverlayVisibility &operator=(const OverlayVisibility &) = delete;

    VisibilityPolicy &policy() { return *m_policy; }
    const VisibilityPolicy &policy() const { return *m_policy; }
    OverlayCommands &commands() { return *m_commands; }

    OverlayPanel *panel() const override { return m_state.panel; }
    Hiding hiding() const override;
    void forgetHiding() override;
    void forgetAutoHidden() override;
    bool isPresentingTour() const override { return m_state.isPresentingOnboarding; }
    void setPresentingTour(bool presenting) override;
    void restoreHidingFromBeforeTour() override;
    bool tourWindowFollows() const override;
    void setTourWindowFollows(bool follows) override;
    Signal<> &tourWindowMustFollow() override { return m_tourWindowMustFollow; }
    void toggle(bool fromHotkey) override;
    void summon() override;
    void showForSettings() override;
    void hideFromButton() override;
    void snooze(int minutes) override;
    void cancelSnooze() override;
    void scheduleAutoHide() override;
    void cancelAutoHide() override;
    void undim() override;
    void rescheduleFlowDimIfIdle() override;
    bool frontAppExcluded() const override;
    std::optional<RunningApplication> lastNonOwnFrontApp() const override;
    bool isOwnApplication(const RunningApplication &app) const override;

    // OverlayKeys.
    void performToggleOverlay(bool fromHotkey) override;
    void endSpotlightDodgeForClick() override;
    void handleClickForAutoHide(const MouseClickSnapshot &click) override;
    bool isDodgingSpotlight() const override;
    void handleSpotlightDodge() override;
    void restoreFromSpotlightDodge() override;
    void hideOverlayWithFade(bool showHint) override;
    bool isAutoHidden() const override { return m_state.isAutoHidden; }
    void hideForReturn() override;

    // Its steps of the key route: the adaptive fade, and the idle hide's note of typing.
    KeyConsumer &adaptiveFade() { return *m_adaptiveFade; }
    KeyConsumer &autoHide() { return *m_autoHide; }

protected:
    // The state the overlay's own parts share (its window's set-up among them); nothing outside
    // the overlay reads or writes it but through OverlayControl and OverlayKeys.
    OverlayDelegateState &partsState() { return m_state; }
    // The policy and the commands go now, before the rest of the owner.
    void releaseParts();

private:
    OverlayDelegateState m_state;
    std::unique_ptr<VisibilityPolicy> m_policy;
    std::unique_ptr<OverlayCommands> m_commands;
    using PolicyStep = KeyStepOf<VisibilityPolicy, &VisibilityPolicy::noteFlowForAdaptiveVisibility>;
    using TypingStep = KeyStepOf<VisibilityPolicy, &VisibilityPolicy::noteTypingActivityForAutoHide>;
    std::unique_ptr<PolicyStep> m_adaptiveFade;
    std::unique_ptr<TypingStep> m_autoHide;
    Signal<> m_tourWindowMustFollow;
    // Why the overlay was off screen when the tour took it.
    Hiding m_hidingBeforeTour;
};

} // namespace fingora
