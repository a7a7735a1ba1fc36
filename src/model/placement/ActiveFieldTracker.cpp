#include "model/placement/ActiveFieldTracker.h"

#include "model/app/AppState.h"
#include "model/overlay/OverlayPanel.h"
#include "model/placement/PlacementSettings.h"
#include "platform/ports/FrontApplication.h"
#include "platform/ports/GlobalMouseMonitor.h"
#include "platform/ports/WindowList.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fingora {

ActiveFieldTracker::ActiveFieldTracker(
    FieldTrackerServices services, OverlayPanel *overlayWindow, AppState *appState)
    : m_services(services)
    , m_overlay(overlayWindow)
    , m_appState(appState)
    , m_reads(std::make_shared<FieldReads>(
          services.accessibility, services.windows, services.workspace, services.ownPid))
    , m_log(std::make_shared<PlacementLog>(services.defaults))
    , m_resizeClock(services.resizeClock ? *services.resizeClock : ResizeClock::system())
{
    makeRoomWork = WorkItem(m_services.mainQueue, [this] { performMakeRoom(); });
    // The application has taken the click in when this runs: its focus is the field clicked.
    m_fieldRefresh = WorkItem(m_services.mainQueue, [this] { refreshKnownField(); });
    m_applicationChangeRead = WorkItem(m_services.mainQueue, [this] { readApplicationChange(); });
}

ActiveFieldTracker::~ActiveFieldTracker()
{
    // Work on the queues holds the tracker weakly and finds it gone by now, so windows left
    // shrunk are put back here, directly.
    if (isRunning) {
        restoreAllRoomNow(quitRestoreWait);
        stop();
    }
}

double ActiveFieldTracker::now() const
{
    return m_services.mainQueue.uptime();
}

std::int32_t ActiveFieldTracker::pidOf(const RunningApplication &app) const
{
    return static_cast<std::int32_t>(app.pid);
}

// --- Start and stop ---

void ActiveFieldTracker::start()
{
    if (isRunning)
        return;
    isRunning = true;
    currentAppPID = 0;
    lastFieldIdentity.reset();
    userDidManuallyReposition = false;
    roomSuspendedForClick = false;

    std::weak_ptr<ActiveFieldTracker> weak = weak_from_this();
    m_workspaceObserver
        = m_services.workspace.onActivated([weak](const std::optional<RunningApplication> &app) {
              auto self = weak.lock();
              if (self && app)
                  self->handleAppActivated(*app);
          });
    m_globalMouseMonitor = m_services.mouse.monitor([weak](const GlobalMouseEvent &event) {
        if (auto self = weak.lock())
            self->handleMouse(event);
    });
    if (const auto front = m_services.workspace.frontmostApplication())
        handleAppActivated(*front);
}

void ActiveFieldTracker::stop()
{
    if (!isRunning)
        return;
    isRunning = false;
    makeRoomWork.cancel();
    m_nothingToDoFrom.reset();
    restoreAllRoom(false);
    if (m_appState)
        m_appState->compactLevel = 0;
    fullOverlayHeight.reset();
    m_workspaceObserver.cancel();
    m_globalMouseMonitor.reset();
    pendingClickLocation.reset();
    pendingClickWindow.reset();
    retainedClickWindow.reset();
    // No focus or caret change reported after this may reach the tracker.
    removeCurrentAXObserver();
    m_applicationChangeRead.cancel();
    m_caretWanted = false;
    m_changeReported = false;
    currentAppPID = 0;
    lastFieldIdentity.reset();
    lastLineNumber.reset();
    lastFullRect.reset();
    lastCaretFallbackY.reset();
    currentPlacementConfig.reset();
    userDidManuallyReposition = false;
    clickPlacementAt = -std::numeric_limits<double>::infinity();
    seedCaretBaselineAfterClick = false;
    ++axGeneration;
    focusCheckPending = false;
    m_knownCaretAX.reset();
    m_knownFieldAX.reset();
    m_knownWindowAX.reset();
    m_fieldRefresh.cancel();
}

void ActiveFieldTracker::stopForQuit()
{
    restoreAllRoomNow(quitRestoreWait);
    stop();
}

void ActiveFieldTracker::flushQueues()
{
    m_axQueue.flush();
    m_resizeQueue.flush();
}

// --- Triggers ---

bool ActiveFieldTracker::ownDialogRuns() const
{
    return m_appState && m_appState->settingsDialogKeys.modalRunning();
}

void ActiveFieldTracker::handleMouse(const GlobalMouseEvent &event)
{
    if (ownDialogRuns())
        return;
    if (event.type != GlobalMouseEvent::Type::scrollWheel) {
        const ScreenGeometry geometry = screens();
        const QPointF location = geometry.nsFromAX(event.locationAX);
        pendingClickLocation = location;
        pendingClickWindow = m_reads->clickedWindow(location, event.windowNumber);
        retainedClickWindow.reset();
        pendingClickTime = now();
        scrollSinceClick = 0;
        m_fieldRefresh.schedule(fieldRefreshDelay);
        return;
    }
    if (!pendingClickLocation && !retainedClickWindow)
        return;
    const double weight = event.hasPreciseDeltas ? 1 : 10;
    scrollSinceClick += weight * (std::abs(event.deltaX) + std::abs(event.deltaY));
    if (scrollSinceClick > 20) {
        pendingClickLocation.reset();
        pendingClickWindow.reset();
        retainedClickWindow.reset();
    }
}

void ActiveFieldTracker::handleAppActivated(const RunningApplication &app)
{
    const std::int32_t pid = pidOf(app);
    if (pid == m_services.ownPid || pid == currentAppPID || ownDialogRuns())
        return;
    if (shrinkCancellation)
        shrinkCancellation->cancel();
    if (currentAppPID > 0)
        restoreRoom(currentAppPID, false);
    currentAppPID = pid;
    retainedClickWindow.reset();
    if (pendingClickWindow && pendingClickWindow->pid != pid && now() - pendingClickTime > 0.3) {
        pendingClickLocation.reset();
        pendingClickWindow.reset();
    }
    roomPlacement.reset();
    ++roomPlacementGeneration;
    unavailableRoomWindow.reset();
    ++axGeneration;
    currentPlacementConfig
        = m_appState ? config(m_appState->placementSettings().appPlacements(), app) : std::nullopt;
    removeCurrentAXObserver();
    m_applicationReportsChanges = false;
    m_caretWanted = false;
    setupAXObserver(pid);
    lastFieldIdentity.reset();
    userDidManuallyReposition = false;
    clickPlacementAt = -std::numeric_limits<double>::infinity();
    seedCaretBaselineAfterClick = false;
    m_knownCaretAX.reset();
    m_knownFieldAX.reset();
    m_knownWindowAX.reset();
    checkFocusedElement();
}

void ActiveFieldTracker::setupAXObserver(std::int64_t pid)
{
    std::weak_ptr<ActiveFieldTracker> weak = weak_from_this();
    Scheduler *main = &m_services.mainQueue;
    // The callback holds the tracker weakly: a change reported after stop() finds nothing.
    auto observer = m_services.accessibility.observeApplication(pid, [weak, main] {
        if (weak.expired())
            return;
        main->post([weak] {
            if (auto self = weak.lock())
                self->applicationChanged();
        });
    });
    if (!observer)
        return;
    currentAppElement = pid;
    m_currentObserver = std::move(observer);
}

void ActiveFieldTracker::applicationChanged()
{
    m_applicationReportsChanges = true;
    m_changeReported = true;
    askForApplicationRead(now());
}

void ActiveFieldTracker::askForApplicationRead(double earliest)
{
    const double due
        = std::max(earliest, m_lastApplicationChangeRead + applicationChangeInterval);
    if (m_applicationChangeRead.isPending() && m_applicationReadDue <= due)
        return;
    const double wait = due - now();
    if (wait <= 0) {
        m_applicationChangeRead.cancel();
        readApplicationChange();
        return;
    }
    m_applicationReadDue = due;
    m_applicationChangeRead.schedule(wait);
}

void ActiveFieldTracker::readApplicationChange()
{
    m_lastApplicationChangeRead = now();
    if (std::exchange(m_changeReported, false)) {
        checkFocusedElement();
        // While a click owns the placement the check waits; the clicked field is learned.
        if (pendingClickLocation)
            refreshKnownField();
    }
    // A key's caret that no focus check took (none was due, or it waits for a click) is read
    // alone; a focus check that is to run again takes it then.
    if (m_caretWanted && !focusCheckPending) {
        m_caretWanted = false;
        if (!caretQueryInFlight)
            startFieldRead(false, true);
    }
}

void ActiveFieldTracker::removeCurrentAXObserver()
{
    if (!m_currentObserver)
        return;
    m_currentObserver->cancel();
    m_currentObserver.reset();
    currentAppElement.reset();
}

void ActiveFieldTracker::updateCaretPosition()
{
    cancelPendingRoomRestoration();
    if (m_overlay && m_overlay->controlsRestingOrigin())
        return;
    if (!isRunning)
        return;
    if ((m_appState && m_appState->hubOpen()) || ownDialogRuns())
        return;
    if (!m_overlay)
        return;
    roomSuspendedForClick = false;
    if (resizeCoordination.activeCount > 0) {
        makeRoomPending = true;
        return;
    }
    if (m_appState && m_appState->placementSettings().followClickFallback() && pendingClickLocation
        && now() - pendingClickTime < clickValidityWindow) {
        if (tryClickFallback(visibleRect().size())) {
            userDidManuallyReposition = false;
            return;
        }
    }
    const double t = now();
    if (t - lastKeystrokeUpdate < keystrokeThrottleInterval)
        return;
    lastKeystrokeUpdate = t;
    if (retainedClickWindow) {
        bool stillThere = false;
        for (const ClickedWindow &w : m_reads->visibleForeignWindows()) {
            if (w.id == retainedClickWindow->id && w.pid == retainedClickWindow->pid) {
                stillThere = true;
                break;
            }
        }
        if (stillThere)
            return;
        retainedClickWindow.reset();
        clickPlacementAt = -std::numeric_limits<double>::infinity();
        forceNextPlacement = true;
        checkFocusedElement();
    }
    makeRoomIfNeeded();
    if (userDidManuallyReposition || currentPlacementConfig || caretQueryInFlight)
        return;
    m_caretWanted = true;
    // An application that reports its changes reports this key's caret move too: its notice
    // reads the field once for both, and without one the end of the interval does.
    askForApplicationRead(m_applicationReportsChanges ? t + applicationChangeInterval : t);
}

void ActiveFieldTracker::applySettingChange()
{
    if (!isRunning)
        return;
    if (m_appState && m_appState->hubOpen())
        return;
    forceNextPlacement = true;
    clickPlacementAt = -std::numeric_limits<double>::infinity();
    seedCaretBaselineAfterClick = false;
    m_nothingToDoFrom.reset();
    lastFieldIdentity.reset();
    lastLineNumber.reset();
    lastCaretFallbackY.reset();
    fullOverlayHeight.reset();
    userDidManuallyReposition = false;
    checkFocusedElement();
}

void ActiveFieldTracker::keyboardShapeChanged()
{
    if (!isRunning)
        return;
    if (m_appState && m_appState->hubOpen())
        return;
    // As for a field newly focused, but the same one: a keyboard the user placed stays.
    forceNextPlacement = true;
    fullOverlayHeight.reset();
    checkFocusedElement();
}

void ActiveFieldTracker::reapplyPlacementForFrontApp()
{
    if (!isRunning)
        return;
    if (m_appState && m_appState->hubOpen())
        return;
    const auto front = m_services.workspace.frontmostApplication();
    if (!front || front->pid == m_services.ownPid)
        return;
    currentPlacementConfig = m_appState
        ? config(m_appState->placementSettings().appPlacements(), *front)
        : std::nullopt;
    userDidManuallyReposition = false;
    forceNextPlacement = true;
    clickPlacementAt = -std::numeric_limits<double>::infinity();
    lastFieldIdentity.reset();
    checkFocusedElement();
}

// --- Typing screen ---

void ActiveFieldTracker::noteKnownField(const std::optional<QRectF> &caret,
    const std::optional<QRectF> &full, const std::optional<QRectF> &window)
{
    if (caret || full) {
        m_knownCaretAX = caret;
        m_knownFieldAX = full;
    }
    if (window)
        m_knownWindowAX = window;
}

std::optional<PlacementScreen> ActiveFieldTracker::focusedFieldScreen() const
{
    // Answered from what the queries last learned: the main thread never waits for another
    // application.
    const ScreenGeometry geometry = screens();
    if (m_knownCaretAX) {
        if (const PlacementScreen *s = geometry.screenContaining(m_knownCaretAX->topLeft()))
            return *s;
    }
    std::optional<QRectF> rect = m_knownFieldAX ? m_knownFieldAX : m_knownWindowAX;
    if (!rect)
        return std::nullopt;
    if (const PlacementScreen *s = geometry.screenContaining(rect->center()))
        return *s;
    return std::nullopt;
}

// --- Position check and move step ---

bool ActiveFieldTracker::positionAccepted(QPointF p) const
{
    const ScreenGeometry geometry = screens();
    if (geometry.empty())
        return false;
    const QRectF b = Rects::grown(geometry.totalScreenBounds(), 100);
    return b.left() <= p.x() && p.x() <= b.left() + b.width() && b.top() <= p.y()
        && p.y() <= b.top() + b.height();
}

void ActiveFieldTracker::moveTo(QPointF position)
{
    if (!m_overlay)
        return;
    const QRectF frame = m_overlay->frame();
    const QRectF visible = visibleRect();
    const QPointF target(
        position.x() - (visible.x() - frame.x()), position.y() - (visible.y() - frame.y()));
    if (!m_overlay->controlsRestingOrigin())
        m_overlay->performAutomaticMove(target, true);
}

std::optional<QRectF> ActiveFieldTracker::overlayCurrentPlace()
{
    if (!m_overlay)
        return std::nullopt;
    QRectF r = visibleRect();
    if (const auto target = m_overlay->autoMoveTargetOrigin())
        r.translate(*target - m_overlay->frame().topLeft());
    return r;
}

} // namespace fingora
