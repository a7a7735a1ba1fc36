// What a click anywhere on screen does to the overlay, and the field-click banner.

#include "model/app/AppState.h"
#include "model/input/KeyFeedback.h"
#include "model/overlay/OverlayDelegateState.h"
#include "model/overlay/OverlayFieldTracker.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlaySettings.h"
#include "model/overlay/VisibilityDesktop.h"
#include "model/overlay/VisibilityPolicy.h"
#include "model/placement/PlacementSettings.h"
#include "model/shortcuts/ShortcutSettings.h"

namespace fingora {

bool VisibilityPolicy::trackerRestoresRoomOnClick() const
{
    return m_state.placementSettings().makeRoomRestoreOnClick() && m_placement.hasShrunkWindows();
}

bool VisibilityPolicy::canHandleClickVisibility() const
{
    if (m_state.shortcutSettings().shortcutsOnlyMode() || m_overlay.isPresentingOnboarding)
        return false;
    const bool policyClicks = m_state.overlaySettings().autoHideWhenIdle()
        && (m_state.overlaySettings().autoHideOnClickOutside()
            || m_state.overlaySettings().showOnFieldClick());
    // Otherwise clicks matter only for giving back the room taken from a window.
    if (!policyClicks && !trackerRestoresRoomOnClick())
        return false;
    return !m_state.isSnoozed() && m_state.overlaySettings().overlayVisible() && !m_state.editMode()
        && !m_state.showSettingsPanel() && !frontAppExcludedWithoutOverride();
}

void VisibilityPolicy::handleClickForAutoHide(const MouseClickSnapshot &click)
{
    const std::uint64_t generation = m_clicks.bumpClickVisibilityGeneration();
    const double height = m_desktop.primaryScreenHeight();
    const QPointF point(click.locationAX.x(), height - click.locationAX.y());
    OverlayPanel *p = panel();
    const bool insideOverlay
        = p && p->isVisible() && !p->ignoresMouseEvents() && p->frame().contains(point);

    if (click.targetPID && *click.targetPID == m_desktop.ownProcessId())
        return;
    if (!canHandleClickVisibility())
        return;
    const bool inOwnWindow = m_desktop.ownWindowContains(point);
    m_placement.pauseRoomForClick();

    // The hit test runs off the main thread, a moment after the click, and comes back to be
    // decided only if no later click or key made it stale.
    std::weak_ptr<Lifetime> weak = m_lifetime;
    const VisibilityDesktop *classify = &m_desktop;
    SerialQueue *queue = m_clickVisibilityQueue.get();
    Scheduler *main = &m_scheduler;
    m_scheduler.startTimer(clickClassificationDelay,
        [weak, classify, queue, main, click, inOwnWindow, generation, insideOverlay] {
            if (!weak.lock())
                return;
            queue->async([weak, classify, main, click, inOwnWindow, generation, insideOverlay] {
                const ClickVisibility::Target target = inOwnWindow
                    ? ClickVisibility::Target::overlay
                    : classify->classifyClick(click);
                main->post([weak, target, generation, insideOverlay] {
                    if (auto alive = weak.lock())
                        alive->policy->decideClick(target, generation, insideOverlay);
                });
            });
        });
}

void VisibilityPolicy::decideClick(
    ClickVisibility::Target target, std::uint64_t generation, bool insideOverlay)
{
    using Target = ClickVisibility::Target;
    const std::uint64_t current = m_clicks.clickVisibilityGeneration();
    if (generation != current || !canHandleClickVisibility())
        return;
    const bool wasHidden = m_overlay.isAutoHidden;
    const bool fieldClicks = m_state.overlaySettings().autoHideWhenIdle()
        && m_state.overlaySettings().showOnFieldClick();
    const bool outsideClicks = m_state.overlaySettings().autoHideWhenIdle()
        && m_state.overlaySettings().autoHideOnClickOutside();
    const bool dismissed = m_overlay.dismissedByUser;
    auto hideNow = [this] { hide(autoHideClickFadeOutDuration); };

    if (trackerRestoresRoomOnClick()) {
        switch (target) {
        case Target::editable:
        case Target::outside:
            if (!wasHidden)
                hideNow();
            break;
        case Target::overlay:
            break;
        case Target::unavailable:
            if (!insideOverlay && !wasHidden)
                hideNow();
            break;
        }
    } else {
        switch (target) {
        case Target::editable:
            if (wasHidden && (!fieldClicks || dismissed))
                break;
            if (wasHidden) {
                m_overlay.isAutoHidden = false;
                fadeIn();
                m_fieldClickSummonAt = m_scheduler.uptime();
            }
            scheduleAutoHide();
            break;
        case Target::outside:
            if (outsideClicks && !wasHidden)
                hideNow();
            break;
        case Target::overlay:
            break;
        case Target::unavailable:
            if (!insideOverlay && outsideClicks && !wasHidden)
                hideNow();
            break;
        }
    }

    if (canHandleClickVisibility())
        m_placement.finishRoomClick(target, insideOverlay, m_overlay.isAutoHidden);
}

void VisibilityPolicy::showFieldClickBannerIfDeserved()
{
    if (!m_state.overlaySettings().showOnFieldClick())
        return;
    if (m_scheduler.uptime() - m_fieldClickSummonAt >= fieldClickBannerWindow)
        return;
    // The excluded-application banner goes first.
    if (m_state.excludedAppBanner())
        return;
    m_fieldClickSummonAt = -1e18; // earned once per summon
    m_state.fieldClickBannerVisible = true;
    m_fieldClickBannerWork.schedule(fieldClickBannerDuration);
}

void VisibilityPolicy::clearFieldClickBanner()
{
    m_fieldClickBannerWork.cancel();
    if (m_state.fieldClickBannerVisible())
        m_state.fieldClickBannerVisible = false;
}

void VisibilityPolicy::flushClickQueue()
{
    m_clickVisibilityQueue->flush();
}

} // namespace fingora
