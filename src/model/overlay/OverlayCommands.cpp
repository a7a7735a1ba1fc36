#include "model/overlay/OverlayCommands.h"

#include "model/app/AppState.h"
#include "model/app/TrayMenu.h"
#include "model/input/KeyFeedback.h"
#include "model/overlay/OverlayDelegateState.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlaySettings.h"
#include "model/overlay/VisibilityPolicy.h"
#include "model/shortcuts/ShortcutSettings.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace fingora {

OverlayCommands::OverlayCommands(AppState &state, OverlayDelegateState &overlay,
    Scheduler &scheduler, VisibilityPolicy &policy, KeyLight &keyLight, ClickGeneration &clicks,
    TrayMenu &menu)
    : m_state(state)
    , m_overlay(overlay)
    , m_scheduler(scheduler)
    , m_policy(policy)
    , m_keyLight(keyLight)
    , m_clicks(clicks)
    , m_menu(menu)
    , m_hotkeyHideWork(scheduler,
          [this] {
              if (!m_state.overlaySettings().overlayVisible()) {
                  if (OverlayPanel *p = panel())
                      p->fadeOutAndHide(hotkeyFadeOut);
              }
          })
    , m_snoozeExpiry(scheduler, [this] {
        m_state.overlaySettings().snoozedUntil = std::nullopt;
        m_overlay.dismissedByUser = false;
        m_menu.updateSnoozeMenuState();
        showAfterSnooze();
        m_state.saveSettings();
    })
{ }

OverlayCommands::~OverlayCommands() = default;

Date OverlayCommands::snoozeEnd(Date now, int minutes)
{
    return snoozeEnd(now, minutes, QTimeZone::systemTimeZone());
}

Date OverlayCommands::snoozeEnd(Date now, int minutes, const QTimeZone &zone)
{
    if (minutes >= 0)
        return now + minutes * 60.0;
    const QDateTime local
        = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(now.secondsSince1970 * 1000.0)), zone);
    // Where midnight itself is skipped by a clock change, the day starts at the first moment
    // that exists.
    const QDateTime tomorrow = local.date().addDays(1).startOfDay(zone);
    if (!tomorrow.isValid())
        return now + 86400.0;
    return Date::fromSecondsSince1970(double(tomorrow.toMSecsSinceEpoch()) / 1000.0);
}

void OverlayCommands::snoozeOverlay(int minutes)
{
    m_state.overlaySettings().snoozedUntil = snoozeEnd(m_scheduler.now(), minutes);
    if (m_state.showSettingsPanel())
        m_state.showSettingsPanel = false;
    m_overlay.autoHideWorkItem.cancel();
    if (!m_overlay.isAutoHidden) {
        if (OverlayPanel *p = panel())
            p->fadeOutAndHide(escapeFadeOut);
    }
    m_overlay.isAutoHidden = true;
    m_overlay.dismissedByUser = true;
    scheduleSnoozeExpiry();
    m_state.saveSettings();
    m_menu.updateSnoozeMenuState();
}

void OverlayCommands::cancelSnooze()
{
    m_snoozeExpiry.cancel();
    if (!m_state.overlaySettings().snoozedUntil())
        return;
    m_state.overlaySettings().snoozedUntil = std::nullopt;
    m_overlay.dismissedByUser = false;
    m_state.saveSettings();
    m_menu.updateSnoozeMenuState();
    // No fade-in here: a hidden overlay comes back with the next key that types text, or the
    // toggle; one the toggle showed during the snooze hides again when idle.
    if (!m_overlay.isAutoHidden && m_state.overlaySettings().autoHideWhenIdle()
        && m_state.overlaySettings().overlayVisible())
        m_policy.scheduleAutoHide();
}

void OverlayCommands::showAfterSnooze()
{
    // A user who switched the overlay off meanwhile does not get it back from the snooze.
    if (!m_state.overlaySettings().overlayVisible())
        return;
    // Inside an excluded application it stays hidden, and comes back on leaving it.
    if (m_policy.frontAppExcludedWithoutOverride()) {
        m_overlay.isAutoHidden = true;
        m_overlay.hiddenByExcludedApp = true;
        return;
    }
    m_overlay.isAutoHidden = false;
    m_overlay.dismissedByUser = false;
    if (OverlayPanel *p = panel())
        p->fadeInAndShow(summonFadeIn, false);
    if (m_state.overlaySettings().autoHideWhenIdle())
        m_policy.scheduleAutoHide();
}

void OverlayCommands::scheduleSnoozeExpiry()
{
    m_snoozeExpiry.cancel();
    if (const auto until = m_state.overlaySettings().snoozedUntil())
        m_snoozeExpiry.schedule(std::max(0.0, *until - m_scheduler.now()));
}

void OverlayCommands::restoreSnoozes()
{
    if (m_state.isSnoozed()) {
        m_overlay.isAutoHidden = true;
        m_overlay.dismissedByUser = true;
        if (OverlayPanel *p = panel())
            p->orderOut();
        scheduleSnoozeExpiry();
    }
}

KeyEvent OverlayCommands::hotkeyFeedbackEvent(ToggleHotkey hotkey, Date now)
{
    const QString letter = ToggleHotkeys::keyName(hotkey).toLower();
    return KeyEvent::make(ToggleHotkeys::keyCode(hotkey), letter,
        KeyModifiers::fromEventFlags(ToggleHotkeys::modifierFlags(hotkey)), now);
}

void OverlayCommands::lightChord()
{
    // Under secure input no key lights, the chord's included.
    if (m_state.secureInputLock())
        return;
    m_keyLight.startFeedback(
        hotkeyFeedbackEvent(m_state.shortcutSettings().toggleHotkey(), m_scheduler.now()));
}

void OverlayCommands::performToggleOverlay(bool fromHotkey)
{
    const bool shown = m_state.overlaySettings().overlayVisible() && !m_overlay.isAutoHidden;
    m_overlay.autoHideWorkItem.cancel();
    m_hotkeyHideWork.cancel();
    m_state.showEscapeHint = false;

    if (shown) {
        m_state.overlaySettings().overlayVisible = false;
        m_overlay.isAutoHidden = false;
        m_overlay.hiddenByExcludedApp = false;
        m_policy.clearExcludedAppBanner();
        if (fromHotkey) {
            // The chord lights on the still visible keyboard, then the overlay goes.
            lightChord();
            m_hotkeyHideWork.schedule(hotkeyHideDelay);
        } else if (OverlayPanel *p = panel()) {
            p->orderOut();
        }
        return;
    }

    m_state.overlaySettings().overlayVisible = true;
    m_overlay.isAutoHidden = false;
    m_overlay.dismissedByUser = false;
    m_policy.applyManualSummonOverrideIfNeeded();
    if (OverlayPanel *p = panel())
        p->fadeInAndShow(summonFadeIn, true);
    if (fromHotkey)
        lightChord();
    if (m_state.overlaySettings().autoHideWhenIdle())
        m_policy.scheduleAutoHide();
}

void OverlayCommands::hideOverlayFromButton()
{
    if (m_state.showSettingsPanel())
        m_state.showSettingsPanel = false;
    hideOverlayWithFade(false);
}

void OverlayCommands::hideOverlayWithFade(bool showHint)
{
    m_clicks.bumpClickVisibilityGeneration();
    if (m_overlay.isPresentingOnboarding || !m_state.overlaySettings().overlayVisible()
        || m_state.editMode() || m_overlay.isAutoHidden)
        return;
    m_overlay.autoHideWorkItem.cancel();
    m_overlay.isAutoHidden = true;
    m_overlay.dismissedByUser = true;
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

void OverlayCommands::hideForReturn()
{
    m_overlay.autoHideWorkItem.cancel();
    m_overlay.isAutoHidden = true;
    if (OverlayPanel *p = panel())
        p->fadeOutAndHide(returnFadeOut);
}

void OverlayCommands::summonOverlay()
{
    m_clicks.bumpClickVisibilityGeneration();
    m_state.overlaySettings().overlayVisible = true;
    m_overlay.isAutoHidden = false;
    m_overlay.dismissedByUser = false;
    m_overlay.autoHideWorkItem.cancel();
    m_policy.applyManualSummonOverrideIfNeeded();
    if (OverlayPanel *p = panel())
        p->fadeInAndShow(summonFadeIn, true);
    if (m_state.overlaySettings().autoHideWhenIdle())
        m_policy.scheduleAutoHide();
}

void OverlayCommands::showForSettings()
{
    m_overlay.isAutoHidden = false;
    m_overlay.dismissedByUser = false;
    m_overlay.autoHideWorkItem.cancel();
    m_policy.applyManualSummonOverrideIfNeeded();
    if (OverlayPanel *p = panel())
        p->fadeInAndShow(summonFadeIn, false);
}

void OverlayCommands::handleSpotlightDodge()
{
    OverlayPanel *p = panel();
    if (!p || !m_state.overlaySettings().overlayVisible() || m_state.editMode()
        || m_overlay.isAutoHidden || m_isDodgingSpotlight)
        return;
    const auto visible = p->visibleFrame();
    if (!visible)
        return;
    const QRectF frame = p->frame();
    m_spotlightDodgeSavedOrigin = frame.topLeft();
    m_isDodgingSpotlight = true;
    // Lifted quick controls keep the overlay where it is.
    if (p->controlsRestingOrigin())
        return;
    p->performAutomaticMove(
        QPointF(visible->center().x() - frame.width() / 2, visible->y()), true);
}

void OverlayCommands::restoreFromSpotlightDodge()
{
    if (!m_isDodgingSpotlight || !m_spotlightDodgeSavedOrigin)
        return;
    const QPointF origin = *std::exchange(m_spotlightDodgeSavedOrigin, std::nullopt);
    m_isDodgingSpotlight = false;
    OverlayPanel *p = panel();
    if (p && !p->controlsRestingOrigin())
        p->performAutomaticMove(origin, true);
}

} // namespace fingora
