#include "model/overlay/OverlayVisibility.h"

namespace fingora {

OverlayVisibility::OverlayVisibility(AppState &state, Scheduler &scheduler,
    OverlayFieldTracker &placement, ClickGeneration &clicks, KeyLight &keyLight, TrayMenu &menu,
    VisibilityDesktop &desktop)
    : m_policy(
        std::make_unique<VisibilityPolicy>(state, m_state, scheduler, placement, clicks, desktop))
    , m_commands(std::make_unique<OverlayCommands>(
          state, m_state, scheduler, *m_policy, keyLight, clicks, menu))
    , m_adaptiveFade(std::make_unique<PolicyStep>(*m_policy))
    , m_autoHide(std::make_unique<TypingStep>(*m_policy))
{ }

OverlayVisibility::~OverlayVisibility()
{
    releaseParts();
}

// The policy goes first: its subscriptions and delayed steps reach the rest.
void OverlayVisibility::releaseParts()
{
    m_adaptiveFade.reset();
    m_autoHide.reset();
    m_policy.reset();
    m_commands.reset();
}

OverlayControl::Hiding OverlayVisibility::hiding() const
{
    return {m_state.isAutoHidden, m_state.dismissedByUser};
}

void OverlayVisibility::forgetHiding()
{
    m_state.isAutoHidden = false;
    m_state.dismissedByUser = false;
}

void OverlayVisibility::forgetAutoHidden()
{
    m_state.isAutoHidden = false;
}

void OverlayVisibility::setPresentingTour(bool presenting)
{
    if (presenting && !m_state.isPresentingOnboarding)
        m_hidingBeforeTour = hiding();
    m_state.isPresentingOnboarding = presenting;
}

void OverlayVisibility::restoreHidingFromBeforeTour()
{
    m_state.isAutoHidden = m_hidingBeforeTour.autoHidden;
    m_state.dismissedByUser = m_hidingBeforeTour.dismissedByUser;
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

void OverlayVisibility::performToggleOverlay(bool fromHotkey)
{
    m_commands->performToggleOverlay(fromHotkey);
}

void OverlayVisibility::endSpotlightDodgeForClick()
{
    m_commands->restoreFromSpotlightDodge();
}

void OverlayVisibility::handleClickForAutoHide(const MouseClickSnapshot &click)
{
    m_policy->handleClickForAutoHide(click);
}

bool OverlayVisibility::isDodgingSpotlight() const
{
    return m_commands->isDodgingSpotlight();
}

void OverlayVisibility::handleSpotlightDodge()
{
    m_commands->handleSpotlightDodge();
}

void OverlayVisibility::restoreFromSpotlightDodge()
{
    m_commands->restoreFromSpotlightDodge();
}

void OverlayVisibility::hideOverlayWithFade(bool showHint)
{
    m_commands->hideOverlayWithFade(showHint);
}

void OverlayVisibility::hideForReturn()
{
    m_commands->hideForReturn();
}

} // namespace fingora
