#include "model/overlay/OverlayVisibility.h"

namespace fingora {

OverlayVisibility::OverlayVisibility(AppState &state, Scheduler &scheduler,
    OverlayFieldTracker &placement, ClickGeneration &clicks, KeyLight &keyLight, TrayMenu &menu,
    VisibilityDesktop &desktop)
    : m_policy(
        std::make_unique<VisibilityPolicy>(state, m_state, scheduler, placement, clicks, desktop))
    , m_commands(std::make_unique<OverlayCommands>(
          state, m_state, scheduler, *m_policy, keyLight, clicks, menu))
{ }

OverlayVisibility::~OverlayVisibility()
{
    releaseParts();
}

// The policy goes first: its subscriptions and delayed steps reach the rest.
void OverlayVisibility::releaseParts()
{
    m_policy.reset();
    m_commands.reset();
}

OverlayControl::Hiding OverlayVisibility::hiding() const
{
    return {m_state.isAutoHidden, m_state.dismissedByUser};
}

void OverlayVisibility::setHiding(Hiding hiding)
{
    m_state.isAutoHidden = hiding.autoHidden;
    m_state.dismissedByUser = hiding.dismissedByUser;
}

void OverlayVisibility::setPresentingTour(bool presenting)
{
    m_state.isPresentingOnboarding = presenting;
}

bool OverlayVisibility::tourWindowFollows() const
{
    return !m_state.suppressOnboardingPanelFollow;
}

void OverlayVisibility::setTourWindowFollows(bool follows)
{
    m_state.suppressOnboardingPanelFollow = !follows;
}

void OverlayVisibility::toggle(bool fromHotkey)
{
    m_commands->performToggleOverlay(fromHotkey);
}

void OverlayVisibility::summon()
{
    m_commands->summonOverlay();
}

void OverlayVisibility::showForSettings()
{
    m_commands->showForSettings();
}

void OverlayVisibility::hideFromButton()
{
    m_commands->hideOverlayFromButton();
}

void OverlayVisibility::snooze(int minutes)
{
    m_commands->snoozeOverlay(minutes);
}

void OverlayVisibility::cancelSnooze()
{
    m_commands->cancelSnooze();
}

void OverlayVisibility::scheduleAutoHide()
{
    m_policy->scheduleAutoHide();
}

void OverlayVisibility::cancelAutoHide()
{
    m_state.autoHideWorkItem.cancel();
}

void OverlayVisibility::undim()
{
    m_policy->undim();
}

void OverlayVisibility::rescheduleFlowDimIfIdle()
{
    m_policy->rescheduleFlowDimIfIdle();
}

bool OverlayVisibility::frontAppExcluded() const
{
    return m_policy->frontAppExcludedWithoutOverride();
}

std::optional<RunningApplication> OverlayVisibility::lastNonOwnFrontApp() const
{
    return m_policy->lastNonOwnFrontApp();
}

bool OverlayVisibility::isOwnApplication(const RunningApplication &app) const
{
    return m_policy->isOwnApplication(app);
}

} // namespace fingora
