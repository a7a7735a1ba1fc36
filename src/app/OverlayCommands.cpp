#include "app/OverlayCommands.h"

#include "model/app/AppState.h"
#include "model/overlay/OverlayDelegateState.h"
#include "model/overlay/OverlayPanel.h"

namespace fingora {

OverlayCommands::OverlayCommands(AppState &state, OverlayDelegateState &overlay,
    bool &isAutoHidden, bool &dismissedByUser, Scheduler &scheduler, Hooks hooks)
    : m_state(state)
    , m_overlay(overlay)
    , m_isAutoHidden(isAutoHidden)
    , m_dismissedByUser(dismissedByUser)
    , m_scheduler(scheduler)
    , m_hooks(std::move(hooks))
    , m_hotkeyHideWork(scheduler, [this] {
        if (!m_state.overlayVisible()) {
            if (OverlayPanel *p = panel())
                p->fadeOutAndHide(hotkeyFadeOut);
        }
    })
{ }

OverlayCommands::~OverlayCommands() = default;

OverlayPanel *OverlayCommands::panel() const
{
    return m_hooks.panel ? m_hooks.panel() : nullptr;
}

KeyEvent OverlayCommands::hotkeyFeedbackEvent(ToggleHotkey hotkey, Date now)
{
    const QString letter = ToggleHotkeys::keyName(hotkey).toLower();
    return KeyEvent::make(ToggleHotkeys::keyCode(hotkey), letter,
        KeyModifiers::fromEventFlags(ToggleHotkeys::modifierFlags(hotkey)), now);
}

void OverlayCommands::performToggleOverlay(bool fromHotkey)
{
    const bool shown = m_state.overlayVisible() && !m_isAutoHidden;
    m_overlay.autoHideWorkItem.cancel();
    m_hotkeyHideWork.cancel();
    m_state.showEscapeHint = false;

    if (shown) {
        m_state.overlayVisible = false;
        m_isAutoHidden = false;
        call(m_hooks.clearExcludedAppHiding);
        if (fromHotkey) {
            // The chord lights on the still visible keyboard, then the overlay goes.
            call(m_hooks.startFeedback,
                hotkeyFeedbackEvent(m_state.toggleHotkey(), m_scheduler.now()));
            m_hotkeyHideWork.schedule(hotkeyHideDelay);
        } else if (OverlayPanel *p = panel()) {
            p->orderOut();
        }
        return;
    }

    m_state.overlayVisible = true;
    m_isAutoHidden = false;
    m_dismissedByUser = false;
    call(m_hooks.applyManualSummonOverrideIfNeeded);
    if (OverlayPanel *p = panel())
        p->fadeInAndShow(summonFadeIn, true);
    if (fromHotkey)
        call(m_hooks.startFeedback, hotkeyFeedbackEvent(m_state.toggleHotkey(), m_scheduler.now()));
    if (m_state.autoHideWhenIdle())
        call(m_hooks.scheduleAutoHide);
}

void OverlayCommands::hideOverlayFromButton()
{
    if (m_state.showSettingsPanel())
        m_state.showSettingsPanel = false;
    hideOverlayWithFade(false);
}

void OverlayCommands::hideOverlayWithFade(bool showHint)
{
    call(m_hooks.bumpClickVisibilityGeneration);
    if (m_overlay.isPresentingOnboarding || !m_state.overlayVisible() || m_state.editMode()
        || m_isAutoHidden)
        return;
    m_overlay.autoHideWorkItem.cancel();
    m_isAutoHidden = true;
    m_dismissedByUser = true;
    if (!showHint) {
        if (OverlayPanel *p = panel())
            p->fadeOutAndHide(dismissFadeOut);
        return;
    }
    m_state.showEscapeHint = true;
    if (OverlayPanel *p = panel())
        p->fadeOutAndHide(escapeFadeOut);
    // A plain delayed call: a later dismissal does not extend it.
    std::weak_ptr<int> alive = m_alive;
    AppState *state = &m_state;
    m_scheduler.startTimer(escapeFadeOut, [alive, state] {
        if (alive.lock())
            state->showEscapeHint = false;
    });
}

void OverlayCommands::summonOverlay()
{
    m_state.overlayVisible = true;
    m_isAutoHidden = false;
    m_dismissedByUser = false;
    m_overlay.autoHideWorkItem.cancel();
    call(m_hooks.applyManualSummonOverrideIfNeeded);
    if (OverlayPanel *p = panel())
        p->fadeInAndShow(summonFadeIn, true);
    if (m_state.autoHideWhenIdle())
        call(m_hooks.scheduleAutoHide);
}

} // namespace fingora
