// Making room: the room the overlay takes from the window in front, and giving it back on an
// application switch, a stop, a dismissal or a click.

#include "model/placement/ActiveFieldTracker.h"

#include "model/app/AppState.h"
#include "model/overlay/OverlayPanel.h"

namespace fingora {

void ActiveFieldTracker::makeRoomIfNeeded()
{
    // Windows are not resized yet: the placement keeps the bottom strip only when it is free.
}

void ActiveFieldTracker::recoverFromUnavailableRoom(const std::optional<QRectF> &)
{ }

void ActiveFieldTracker::restoreRoom(std::int32_t, bool)
{ }

void ActiveFieldTracker::restoreAllRoomNow(double)
{ }

void ActiveFieldTracker::restoreAllRoom(bool duringDismissal)
{
    if (shrinkCancellation)
        shrinkCancellation->cancel();
    cancelPendingRoomRestoration();
    ++roomGeneration;
    makeRoomWork.cancel();
    makeRoomPending = false;
    std::vector<std::int32_t> pids;
    for (const auto &[pid, size] : resizedWindows)
        pids.push_back(pid);
    for (std::int32_t pid : pids)
        restoreRoom(pid, duringDismissal);
}

void ActiveFieldTracker::pauseRoomForClick()
{
    if (shrinkCancellation)
        shrinkCancellation->cancel();
    cancelPendingRoomRestoration();
    roomSuspendedForClick = true;
    ++roomGeneration;
    makeRoomWork.cancel();
    makeRoomPending = false;
}

void ActiveFieldTracker::finishRoomClick(
    ClickVisibility::Target target, bool insideOverlay, bool hiding)
{
    if (!m_appState || !m_appState->makeRoomRestoreOnClick()) {
        roomSuspendedForClick = hiding;
        return;
    }
    const bool restores = target == ClickVisibility::Target::editable
        || target == ClickVisibility::Target::outside
        || (target == ClickVisibility::Target::unavailable && !insideOverlay);
    if (!restores) {
        roomSuspendedForClick = hiding;
        return;
    }
    roomSuspendedForClick = true;
    restoreRoomAfterDismissal();
}

bool ActiveFieldTracker::overlayReadyForRestoration() const
{
    if (!m_overlay || !m_overlay->isVisible())
        return true;
    return m_overlay->isFadingOut() && m_overlay->fadeTailStarted();
}

void ActiveFieldTracker::restoreRoomAfterDismissal()
{
    if (resizedWindows.empty())
        return;
    pauseRoomForClick();
    if (m_overlay && m_overlay->isVisible() && !m_overlay->isFadingOut()) {
        roomRestoration.pending = true;
        return;
    }
    roomRestoration.pending = true;
    if (overlayReadyForRestoration()) {
        roomRestoration.pending = false;
        restoreAllRoom(true);
    }
}

void ActiveFieldTracker::overlayRestorationReadinessChanged()
{
    if (m_overlay && m_overlay->isVisible() && !m_overlay->isFadingOut())
        return;
    if (roomRestoration.pending && overlayReadyForRestoration()) {
        roomRestoration.pending = false;
        restoreAllRoom(true);
    }
}

void ActiveFieldTracker::cancelPendingRoomRestoration()
{
    roomRestoration.pending = false;
    for (const auto &token : dismissalCancellations)
        token->cancel();
    dismissalCancellations.clear();
}

void ActiveFieldTracker::clearPendingClick()
{
    if (shrinkCancellation)
        shrinkCancellation->cancel();
    pendingClickWindow.reset();
    retainedClickWindow.reset();
    ++roomPlacementGeneration;
    roomPlacement.reset();
    makeRoomOwnsBottom = false;
    pendingClickLocation.reset();
    clickPlacementAt = -std::numeric_limits<double>::infinity();
    seedCaretBaselineAfterClick = false;
}

} // namespace fingora
