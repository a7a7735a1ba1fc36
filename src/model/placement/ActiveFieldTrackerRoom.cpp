// Making room: when the keyboard parks in the bottom strip of the screen, the window in front is
// shrunk from its bottom edge so that it ends 12 pt above the keyboard, and its height is given
// back on an application switch, a stop, a dismissal, a click or at quit.
//
// Every decision that reads or changes the tracker's state is made on the main thread; talking
// to the other window and animating it happen on the resize queue, from a snapshot, and come
// back to the main queue, where the generations drop what a click, a restoration or a new
// placement has overtaken.

#include "model/placement/ActiveFieldTracker.h"

#include "model/app/AppState.h"
#include "model/overlay/OverlayPanel.h"
#include "model/placement/OverlayPlacementSafety.h"
#include "model/placement/PlacementSettings.h"
#include "platform/ports/WindowList.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>

namespace fingora {

namespace {

using Rects::maxX;
using Rects::maxY;

QRectF flipped(const QRectF &r, double primaryHeight)
{
    return QRectF(r.x(), primaryHeight - r.y() - r.height(), r.width(), r.height());
}

bool apartHorizontally(const QRectF &a, const QRectF &b)
{
    return a.x() >= maxX(b) || b.x() >= maxX(a);
}

} // namespace

// What a make-room decision starts from, taken on the main thread.
struct ActiveFieldTracker::RoomSnapshot {
    std::int32_t pid = 0;
    double primaryHeight = 0;
    QRectF overlay; // O: where the keyboard is, or where a running move takes it (NS)
    QRectF visibleFrame; // V
    double slotY = 0;
    double requiredBottom = 0;
    std::optional<QSizeF> remembered;
    std::optional<std::uint32_t> element;
    std::optional<RoomPlacement> placement;
    std::optional<std::pair<std::int32_t, QRectF>> unavailable;
    int axGeneration = 0;
    int roomGeneration = 0;
    int roomPlacementGeneration = 0;
    // Not read by the decision itself but by what it reads: the window list's change count,
    // taken before the list is read, and the focused field as the last read of the
    // application found it (its centre names the window).
    std::optional<std::uint64_t> windowChanges;
    std::optional<QRectF> field;

    QRectF slot() const { return QRectF(overlay.x(), slotY, overlay.width(), overlay.height()); }
    bool operator==(const RoomSnapshot &) const = default;
};

// What the decision found.
struct ActiveFieldTracker::RoomDecision {
    enum class Kind { nothing, unavailable, shrink };
    Kind kind = Kind::nothing;
    std::optional<QRectF> windowAX; // W, when it could be read
    std::uint32_t window = 0;
    double from = 0;
    double to = 0;
    double width = 0;
};

// --- Requests and decisions ---

void ActiveFieldTracker::makeRoomIfNeeded()
{
    if (roomSuspendedForClick || !m_appState || !m_appState->placementSettings().makeRoomInApp()
        || makeRoomWork.isPending())
        return;
    // Every key asks; while nothing the answer depends on moved, it is the last one's.
    if (roomUnchangedSinceNothingToDo())
        return;
    makeRoomWork.schedule(0);
}

bool ActiveFieldTracker::roomDecisionStillWanted() const
{
    return !roomSuspendedForClick && isRunning && m_appState
        && m_appState->placementSettings().makeRoomInApp() && !m_appState->hubOpen()
        && makeRoomOwnsBottom && !userDidManuallyReposition;
}

bool ActiveFieldTracker::roomDecisionPossible()
{
    if (roomSuspendedForClick)
        return false;
    if (m_overlay && m_overlay->controlsRestingOrigin())
        return false;
    if (!roomDecisionStillWanted())
        return false;
    if (!m_overlay || !m_overlay->isVisible() || currentAppPID < 1)
        return false;
    return currentAppPID != m_services.ownPid;
}

bool ActiveFieldTracker::roomUnchangedSinceNothingToDo()
{
    if (!m_nothingToDoFrom || makeRoomInFlight || resizeCoordination.activeCount > 0
        || !roomDecisionPossible())
        return false;
    std::optional<RoomSnapshot> now = roomSnapshot();
    if (!now)
        return false;
    // A placement made again since, that ended where the last one did, changes nothing.
    now->roomPlacementGeneration = m_nothingToDoFrom->roomPlacementGeneration;
    return *now == *m_nothingToDoFrom;
}

std::optional<ActiveFieldTracker::RoomSnapshot> ActiveFieldTracker::roomSnapshot()
{
    // Before anything is read: a change while the decision reads counts as one after it.
    const std::optional<std::uint64_t> windowChanges = m_reads->windows().changeCount();
    const ScreenGeometry geometry = screens();
    const std::optional<QRectF> o = overlayCurrentPlace();
    const PlacementScreen *screen = o ? geometry.screenIntersecting(*o) : nullptr;
    if (!o || !screen)
        return std::nullopt;
    RoomSnapshot s;
    s.pid = currentAppPID;
    s.primaryHeight = geometry.primaryHeight();
    s.overlay = *o;
    s.visibleFrame = placementFrame(*screen);
    s.slotY = s.visibleFrame.y() + 12;
    s.requiredBottom = s.visibleFrame.y() + 12 + o->height() + 12;
    if (const auto it = resizedWindows.find(s.pid); it != resizedWindows.end())
        s.remembered = it->second;
    if (const auto it = resizedWindowElements.find(s.pid); it != resizedWindowElements.end())
        s.element = it->second;
    s.placement = roomPlacement;
    s.unavailable = unavailableRoomWindow;
    s.axGeneration = axGeneration;
    s.roomGeneration = roomGeneration;
    s.roomPlacementGeneration = roomPlacementGeneration;
    s.windowChanges = windowChanges;
    s.field = m_focusedFieldFrame;
    return s;
}

void ActiveFieldTracker::performMakeRoom()
{
    if (!roomDecisionPossible())
        return;
    if (makeRoomInFlight || resizeCoordination.activeCount > 0) {
        makeRoomPending = true;
        return;
    }
    makeRoomPending = false;
    const std::optional<RoomSnapshot> snapshot = roomSnapshot();
    m_nothingToDoFrom.reset();
    if (!snapshot)
        return;
    const RoomSnapshot &s = *snapshot;
    makeRoomInFlight = true;

    std::weak_ptr<ActiveFieldTracker> weak = weak_from_this();
    Scheduler *main = &m_services.mainQueue;
    const std::shared_ptr<const FieldReads> reads = m_reads;
    const std::shared_ptr<const PlacementLog> log = m_log;
    m_resizeQueue.async([weak, main, reads, log, s] {
        if (weak.expired())
            return;
        const RoomDecision d = decideRoom(*reads, *log, s);
        main->post([weak, s, d] {
            if (auto self = weak.lock())
                self->finishRoomDecision(s, d);
        });
    });
}

ActiveFieldTracker::RoomDecision ActiveFieldTracker::decideRoom(
    const FieldReads &reads, const PlacementLog &log, const RoomSnapshot &s)
{
    RoomDecision d;
    const auto listed = reads.writingWindow(s.pid);
    const std::optional<QRectF> w = listed ? FieldReads::windowRect(*listed) : std::nullopt;
    if (!w) {
        d.kind = RoomDecision::Kind::unavailable;
        return d;
    }
    const std::uint32_t window = listed->id;
    d.windowAX = w;
    d.window = window;
    const QRectF wns = flipped(*w, s.primaryHeight);
    const bool same = s.element ? *s.element == window
                                : s.placement && s.placement->windowAX
            && OverlayPlacementSafety::sameWindowAnchor(*s.placement->windowAX, *w);
    const bool knownUnavailable = s.unavailable && s.unavailable->first == s.pid
        && OverlayPlacementSafety::sameWindowFrame(s.unavailable->second, *w);
    const double need = s.requiredBottom - wns.y();
    const std::optional<QRectF> zone = s.placement ? s.placement->zone.rect : std::nullopt;
    const bool clear = OverlayPlacementSafety::fits(s.overlay, s.visibleFrame, zone, wns);

    if (clear || apartHorizontally(*w, s.overlay) || need <= 2) {
        d.kind = RoomDecision::Kind::nothing;
    } else if (!same) {
        log.plog([] {
            return QStringLiteral(
                "lag plass: vindusreferansen er utdatert – venter på ny fokusmåling");
        });
        d.kind = RoomDecision::Kind::nothing;
    } else if (reads.windows().isResizable(window) && !knownUnavailable
        && w->height() - need >= 240) {
        d.kind = RoomDecision::Kind::shrink;
        d.from = w->height();
        d.to = w->height() - need;
        d.width = w->width();
    } else {
        d.kind = RoomDecision::Kind::unavailable;
    }
    const bool unavailable = d.kind == RoomDecision::Kind::unavailable;
    log.plog([&] {
        return QStringLiteral("lag plass: vindu=") + PlacementText::rect(*w)
            + QStringLiteral(" trenger=") + PlacementText::whole(need)
            + QStringLiteral(" utilgjengelig=")
            + (unavailable ? QStringLiteral("true") : QStringLiteral("false"));
    });
    return d;
}

void ActiveFieldTracker::retryPendingRoom()
{
    if (makeRoomPending && resizeCoordination.activeCount == 0) {
        makeRoomPending = false;
        makeRoomIfNeeded();
    }
}

bool ActiveFieldTracker::roomGenerationsMatch(const RoomSnapshot &s) const
{
    return s.axGeneration == axGeneration && s.roomGeneration == roomGeneration
        && s.roomPlacementGeneration == roomPlacementGeneration;
}

int ActiveFieldTracker::overlayFrameRate() const
{
    if (!m_overlay)
        return 60;
    const ScreenGeometry geometry = screens();
    const PlacementScreen *screen = geometry.screenIntersecting(m_overlay->frame());
    return screen && screen->maximumFramesPerSecond > 0 ? screen->maximumFramesPerSecond : 60;
}

std::shared_ptr<WindowResizeCancellation> ActiveFieldTracker::newResizeToken()
{
    auto token = std::make_shared<WindowResizeCancellation>();
    std::erase_if(m_resizeTokens, [](const auto &weak) { return weak.expired(); });
    m_resizeTokens.push_back(token);
    return token;
}

void ActiveFieldTracker::finishRoomDecision(const RoomSnapshot &s, const RoomDecision &d)
{
    makeRoomInFlight = false;
    if (!roomGenerationsMatch(s) || !roomDecisionStillWanted() || !m_overlay
        || !m_overlay->isVisible()) {
        retryPendingRoom();
        return;
    }
    switch (d.kind) {
    case RoomDecision::Kind::unavailable:
        recoverFromUnavailableRoom(
            d.windowAX ? d.windowAX : (s.placement ? s.placement->windowAX : std::nullopt));
        retryPendingRoom();
        return;
    case RoomDecision::Kind::nothing:
        // A list that cannot tell its changes is read again for every decision.
        if (s.windowChanges)
            m_nothingToDoFrom = std::make_shared<const RoomSnapshot>(s);
        retryPendingRoom();
        return;
    case RoomDecision::Kind::shrink:
        break;
    }
    if (resizeCoordination.activeCount > 0) {
        makeRoomPending = true;
        return;
    }
    // The size from before the first shrink is the one given back, however often it shrinks.
    if (!s.remembered && !resizedWindows.contains(s.pid)) {
        resizedWindows[s.pid] = QSizeF(d.windowAX->width(), d.windowAX->height());
        resizedWindowElements[s.pid] = d.window;
    }
    resizeCoordination.begin();
    shrinkCancellation = newResizeToken();
    const int fps = overlayFrameRate();

    std::weak_ptr<ActiveFieldTracker> weak = weak_from_this();
    Scheduler *main = &m_services.mainQueue;
    const std::shared_ptr<const FieldReads> reads = m_reads;
    const std::shared_ptr<const PlacementLog> log = m_log;
    ResizeClock *clock = &m_resizeClock;
    const std::shared_ptr<WindowResizeCancellation> token = shrinkCancellation;
    m_resizeQueue.async([weak, main, reads, log, clock, token, s, d, fps] {
        WindowResize::animateWindowHeight(reads->windows(), d.window, d.width, d.from, d.to, fps,
            [token] { return !token->isCancelled(); }, *clock, *log);
        if (!token->isCancelled()) {
            const std::optional<QRectF> a = reads->getWindowRect(d.window);
            bool cleared = false;
            if (a) {
                const QRectF ans = flipped(*a, s.primaryHeight);
                const QRectF slot = s.slot();
                cleared = apartHorizontally(ans, slot) || maxY(slot) + 10 <= ans.y();
            }
            main->post([weak, token, s, d, a, cleared] {
                if (auto self = weak.lock())
                    self->applyShrinkVerdict(token, s, d, a, cleared);
            });
        }
        main->post([weak] {
            if (auto self = weak.lock())
                self->finishResize();
        });
    });

    // The keyboard goes down to its slot while the window shrinks.
    const QRectF o = s.overlay;
    if (std::abs(o.y() - s.slotY) > 4 && !m_overlay->controlsRestingOrigin()) {
        const QRectF r = visibleRect();
        const QRectF f = m_overlay->frame();
        m_overlay->performAutomaticMove(
            QPointF(o.x() - (r.x() - f.x()), s.slotY - (r.y() - f.y())), true);
    }
    retryPendingRoom();
}

void ActiveFieldTracker::applyShrinkVerdict(const std::shared_ptr<WindowResizeCancellation> &token,
    const RoomSnapshot &s, const RoomDecision &d, const std::optional<QRectF> &after,
    bool cleared)
{
    if (token->isCancelled() || !roomGenerationsMatch(s) || !makeRoomOwnsBottom || !isRunning
        || userDidManuallyReposition)
        return;
    if (cleared) {
        // The placement refers to the window as it is now.
        if (roomPlacement && after)
            roomPlacement->windowAX = after;
        return;
    }
    // A first shrink that changed nothing leaves nothing to give back.
    if (!s.remembered && after && std::abs(after->height() - d.from) <= 2) {
        resizedWindows.erase(s.pid);
        resizedWindowElements.erase(s.pid);
    }
    recoverFromUnavailableRoom(after ? after : d.windowAX);
}

void ActiveFieldTracker::recoverFromUnavailableRoom(const std::optional<QRectF> &windowAX)
{
    if (!m_overlay || m_overlay->controlsRestingOrigin() || !roomPlacement
        || roomPlacement->pid != currentAppPID || userDidManuallyReposition)
        return;
    makeRoomOwnsBottom = false;
    makeRoomPending = false;
    const std::optional<QRectF> frame = windowAX ? windowAX : roomPlacement->windowAX;
    if (frame)
        unavailableRoomWindow = std::pair(roomPlacement->pid, *frame);

    const std::optional<QRectF> c = overlayCurrentPlace();
    const std::optional<QRectF> zone = roomPlacement->zone.rect;
    if (!c || !zone || !Rects::intersects(*c, *zone)) {
        m_log->plog(
            [] { return QStringLiteral("lag plass: beholder trygg plassering; skrivesonen er fri"); });
        return;
    }
    const ScreenGeometry geometry = screens();
    const QPointF centre = zone->center();
    const PlacementScreen *screen = nullptr;
    for (const PlacementScreen &candidate : geometry.screens()) {
        if (Rects::containsPoint(candidate.frame, centre)) {
            screen = &candidate;
            break;
        }
    }
    if (!screen)
        return;
    const std::optional<QRectF> windowNS
        = frame ? std::optional(geometry.nsFromAX(*frame)) : std::nullopt;
    const auto p = OverlayPlacementSafety::escapePosition(
        c->size(), placementFrame(*screen), *zone, windowNS, c);
    if (!p)
        return;
    const QRectF r = visibleRect();
    const QRectF f = m_overlay->frame();
    m_overlay->performAutomaticMove(*p - (r.topLeft() - f.topLeft()), true);
    m_log->plog([] {
        return QStringLiteral("lag plass: vinduet frigjorde ikke bunnen – flytter unna skrivesonen");
    });
}

void ActiveFieldTracker::finishResize()
{
    resizeCoordination.finish();
    if (resizeCoordination.activeCount == 0 && !roomSuspendedForClick && m_overlay
        && m_overlay->isVisible())
        checkFocusedElement();
    if (makeRoomPending && resizeCoordination.activeCount == 0 && !makeRoomInFlight) {
        makeRoomPending = false;
        makeRoomIfNeeded();
    }
}

// --- Giving the room back ---

void ActiveFieldTracker::restoreRoom(std::int32_t pid, bool duringDismissal)
{
    const auto size = resizedWindows.find(pid);
    const auto element = resizedWindowElements.find(pid);
    if (size == resizedWindows.end() || element == resizedWindowElements.end())
        return;
    if (duringDismissal && !(roomSuspendedForClick && overlayReadyForRestoration()))
        return;
    const std::shared_ptr<WindowResizeCancellation> token = newResizeToken();
    if (duringDismissal)
        dismissalCancellations.push_back(token);
    const int fps = overlayFrameRate();
    resizeCoordination.begin();

    const QSizeF s = size->second;
    const std::uint32_t window = element->second;
    std::weak_ptr<ActiveFieldTracker> weak = weak_from_this();
    Scheduler *main = &m_services.mainQueue;
    const std::shared_ptr<const FieldReads> reads = m_reads;
    const std::shared_ptr<const PlacementLog> log = m_log;
    ResizeClock *clock = &m_resizeClock;
    m_resizeQueue.async([weak, main, reads, log, clock, token, s, window, fps, pid] {
        if (!token->isCancelled() && !weak.expired()) {
            // A window that can no longer be read has nothing to give back.
            const std::optional<QRectF> before = reads->getWindowRect(window);
            const double from = before ? before->height() : s.height();
            const double width = before ? before->width() : s.width();
            if (std::abs(s.height() - from) > 2)
                WindowResize::animateWindowHeight(reads->windows(), window, width, from,
                    s.height(), fps, [token] { return !token->isCancelled(); }, *clock, *log);
            if (!token->isCancelled()) {
                const auto again = reads->getWindowRect(window);
                if (std::abs((again ? again->height() : s.height()) - s.height()) > 4)
                    reads->windows().requestFrameSize(window, QSizeF(width, s.height()));
                const std::optional<QRectF> after = reads->getWindowRect(window);
                const double reached = after ? after->height() : s.height();
                main->post([weak, token, pid, before, after, reached, s] {
                    if (auto self = weak.lock())
                        self->finishRestoration(token, pid, before, after, reached, s);
                });
            }
        }
        main->post([weak, token] {
            auto self = weak.lock();
            if (!self)
                return;
            std::erase(self->dismissalCancellations, token);
            self->finishResize();
        });
    });
}

void ActiveFieldTracker::finishRestoration(const std::shared_ptr<WindowResizeCancellation> &token,
    std::int32_t pid, const std::optional<QRectF> &before, const std::optional<QRectF> &after,
    double reached, QSizeF sought)
{
    if (token->isCancelled())
        return;
    if (roomPlacement && roomPlacement->pid == pid && roomPlacement->windowAX && before && after
        && OverlayPlacementSafety::sameWindowFrame(*roomPlacement->windowAX, *before))
        roomPlacement->windowAX = after;
    if (std::abs(reached - sought.height()) > 8) {
        m_log->plog([&] {
            return QStringLiteral("gjenoppretting traff ikke: ") + PlacementText::whole(reached)
                + QStringLiteral(" mot ") + PlacementText::whole(sought.height())
                + QStringLiteral(" – beholder original");
        });
        return;
    }
    resizedWindows.erase(pid);
    resizedWindowElements.erase(pid);
}

void ActiveFieldTracker::restoreAllRoomNow(double wait)
{
    // Nothing animates any more; what runs stops before its next frame.
    for (const auto &weakToken : m_resizeTokens) {
        if (const auto token = weakToken.lock())
            token->cancel();
    }
    m_resizeTokens.clear();
    roomRestoration.pending = false;
    dismissalCancellations.clear();
    ++roomGeneration;
    makeRoomWork.cancel();
    makeRoomPending = false;
    if (resizedWindows.empty())
        return;

    struct Restore {
        std::uint32_t window;
        QSizeF size;
    };
    std::vector<Restore> restores;
    for (const auto &[pid, size] : resizedWindows) {
        if (const auto element = resizedWindowElements.find(pid);
            element != resizedWindowElements.end())
            restores.push_back({element->second, size});
    }
    resizedWindows.clear();
    resizedWindowElements.clear();

    // Behind whatever the queue is doing, each window gets its size in one write; the program
    // waits for that a bounded moment, never for long.
    struct Done {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
    };
    const auto done = std::make_shared<Done>();
    const std::shared_ptr<const FieldReads> reads = m_reads;
    m_resizeQueue.async([reads, restores, done] {
        for (const Restore &r : restores) {
            const auto now = reads->getWindowRect(r.window);
            if (now && std::abs(now->height() - r.size.height()) <= 2)
                continue;
            reads->windows().requestFrameSize(
                r.window, QSizeF(now ? now->width() : r.size.width(), r.size.height()));
        }
        std::lock_guard lock(done->mutex);
        done->done = true;
        done->changed.notify_all();
    });
    std::unique_lock lock(done->mutex);
    done->changed.wait_for(
        lock, std::chrono::duration<double>(wait), [&done] { return done->done; });
}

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
    if (!m_appState || !m_appState->placementSettings().makeRoomRestoreOnClick()) {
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
