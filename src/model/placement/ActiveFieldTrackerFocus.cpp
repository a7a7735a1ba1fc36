// The focus check: learns on the accessibility queue which field (or, without one, which window)
// the front application has focused, and places the overlay for it on the main thread once the
// field changes, respecting the hold after a click placement and the user's own drag.

#include "model/placement/ActiveFieldTracker.h"

#include "model/app/AppState.h"
#include "model/overlay/OverlayPanel.h"
#include "model/placement/PlacementSettings.h"

#include <utility>

namespace fingora {

bool ActiveFieldTracker::resultIsCurrent(int generation, int resizeGeneration) const
{
    return isRunning && generation == axGeneration && !roomSuspendedForClick
        && resizeCoordination.activeCount == 0 && resizeGeneration == resizeCoordination.generation;
}

void ActiveFieldTracker::checkFocusedElement()
{
    if (resizeCoordination.activeCount > 0 || roomSuspendedForClick || !isRunning)
        return;
    if (!m_appState || !m_overlay)
        return;
    if (m_appState->placementSettings().followClickFallback() && pendingClickLocation
        && now() - pendingClickTime < clickOwnsFocusFor)
        return;
    if (focusQueryInFlight) {
        focusCheckPending = true;
        return;
    }
    // A key waiting for the caret to be read is served by this read too.
    const bool caret = std::exchange(m_caretWanted, false) && !caretQueryInFlight;
    startFieldRead(true, caret);
}

void ActiveFieldTracker::applyFocusFetch(const FocusFetch &fetch)
{
    if (!m_overlay || m_overlay->controlsRestingOrigin() || !m_appState)
        return;
    // While the hub is open the keyboard is practice's: a field that gains or loses the focus
    // behind it (the hub taking the keys for an exercise) moves nothing; nor does one while a
    // dialog of ours runs.
    if (m_appState->hubOpen() || ownDialogRuns())
        return;
    const bool force = std::exchange(forceNextPlacement, false);
    if (!force && m_appState->placementSettings().followClickFallback() && pendingClickLocation
        && now() - pendingClickTime < clickOwnsFocusFor)
        return;

    if (currentPlacementConfig) {
        const bool holdOver = now() - clickPlacementAt >= clickPlacementHold;
        if (retainedClickWindow ? force : (force || holdOver))
            applyWindowPlacement(*currentPlacementConfig, fetch.windowRect);
        return;
    }

    const ScreenGeometry geometry = screens();
    QRectF fieldRect;
    QRectF identityRect;
    std::optional<QRectF> centerRect;
    std::optional<QRectF> avoidRect;
    if (fetch.found) {
        lastFullRect = fetch.fullRect;
        if (!fetch.caretRect && !fetch.fullRect)
            return;
        fieldRect = fetch.caretRect ? *fetch.caretRect : *fetch.fullRect;
        if (!geometry.isPointOnAnyScreen(fieldRect.topLeft()))
            return;
        identityRect = fetch.fullRect ? *fetch.fullRect : *fetch.caretRect;
        centerRect = fetch.fullRect;
        avoidRect = fetch.windowRect;
    } else {
        if (!fetch.windowRect || !geometry.isPointOnAnyScreen(fetch.windowRect->topLeft()))
            return;
        fieldRect = *fetch.windowRect;
        identityRect = *fetch.windowRect;
        centerRect = fetch.windowRect;
        avoidRect = fetch.windowRect;
    }

    // Identity: recorded whenever the decision is reached, also when the overlay then stays.
    const FieldIdentity identity {identityRect.topLeft(), identityRect.size(), currentAppPID};
    bool changed = true;
    if (lastFieldIdentity && *lastFieldIdentity == identity) {
        if (userDidManuallyReposition)
            return;
        changed = false;
    } else {
        lastFieldIdentity = identity;
        userDidManuallyReposition = false;
    }

    if (!retainedClickWindow) {
        if (now() - clickPlacementAt < clickPlacementHold && !force)
            return;
        if (!force && !changed)
            return;
    } else if (!force) {
        return;
    }

    if (!fetch.found)
        lastFullRect = fetch.windowRect;
    const auto position
        = calculateOverlayPosition(fieldRect, visibleRect().size(), centerRect, avoidRect);
    if (!position || !positionAccepted(*position))
        return;
    moveTo(*position);
    makeRoomIfNeeded();
}

} // namespace fingora
