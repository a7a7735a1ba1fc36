#pragma once
// Keeps the overlay keyboard next to the text field the user types in, in whatever application
// is in front: follows application switches, the front application's focus and caret changes,
// clicks and scrolls, key presses and placement settings; decides where the keyboard goes
// (below or above the field, beside or below the window, compacted, parked at a screen edge, in
// a freed bottom strip, or at a fixed per-application anchor); shrinks the window in front to
// make room and gives the room back.
//
// Everything runs on the main thread except the accessibility queries, which run on the
// tracker's serial accessibility queue, and the window resizes, which run on its resize queue;
// their results come back to the main queue, where generation counters drop every result an
// application switch, a stop, a click or a resize has overtaken. Work on the queues holds the
// tracker weakly. The tracker moves the overlay only through its automatic move.

#include "model/overlay/OverlayFieldTracker.h"
#include "model/placement/AppPlacementConfig.h"
#include "model/placement/CompactSteps.h"
#include "model/placement/FieldReads.h"
#include "model/placement/PlacementLog.h"
#include "model/placement/ScreenGeometry.h"
#include "model/placement/WindowResize.h"
#include "platform/ports/AccessibilityElements.h"
#include "platform/ports/RunningApplication.h"
#include "runtime/Scheduler.h"
#include "runtime/SerialQueue.h"
#include "runtime/Subscription.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace fingora {

class AppState;
class FrontApplication;
class GlobalMouseMonitor;
class OverlayPanel;
class SettingsStore;
class WindowList;
struct GlobalMouseEvent;

// What the tracker reaches of the system. Everything must outlive the tracker.
struct FieldTrackerServices {
    Scheduler &mainQueue;
    AccessibilityElements &accessibility;
    WindowList &windows;
    FrontApplication &workspace;
    GlobalMouseMonitor &mouse;
    // Holds the user default "logPlacement".
    const SettingsStore &defaults;
    // This program's own process.
    std::int64_t ownPid = 0;
    // The clock window resizes run on; none: the system's steady clock.
    ResizeClock *resizeClock = nullptr;
};

class ActiveFieldTracker final : public OverlayFieldTracker,
                                 public std::enable_shared_from_this<ActiveFieldTracker> {
public:
    static constexpr double messagingTimeout = FieldReads::messagingTimeout;
    static constexpr double keystrokeThrottleInterval = 0.15;
    static constexpr double clickValidityWindow = 20;
    static constexpr double clickPlacementHold = 2;
    static constexpr double clickOwnsFocusFor = 0.8;
    static constexpr double quitRestoreWait = 0.5;
    static constexpr double fieldRefreshDelay = 0.1;
    // The front application's field is read at most this often for its changes (its caret
    // moves on every key) and for the keys typed; those in between are taken in by one read at
    // the end of the interval.
    static constexpr double applicationChangeInterval = 0.1;

    using ClickedWindow = fingora::ClickedWindow;
    // Which field the overlay was last placed for; any change of these five numbers is a new
    // field.
    struct FieldIdentity {
        QPointF position;
        QSizeF size;
        std::int32_t appPID = 0;
        bool operator==(const FieldIdentity &) const = default;
    };
    struct FocusFetch {
        bool found = false;
        std::optional<QRectF> caretRect;
        std::optional<QRectF> fullRect;
        std::optional<QRectF> windowRect;
    };
    struct CaretFetch {
        bool found = false;
        std::optional<std::int64_t> lineNumber;
        std::optional<QRectF> caretRect;
        std::optional<QRectF> fullRect;
        std::optional<QRectF> windowRect;
    };
    // The area (NS) the overlay must not cover.
    struct WriteZone {
        std::optional<QRectF> rect;
        bool operator==(const WriteZone &) const = default;
    };
    // Where the overlay was last placed and what it must keep clear.
    struct RoomPlacement {
        WriteZone zone;
        std::optional<QRectF> windowAX;
        std::int32_t pid = 0;
        bool operator==(const RoomPlacement &) const = default;
    };
    struct RoomRestorationGate {
        bool pending = false;
    };
    // A place for the keyboard's visible rectangle at a compaction.
    struct Candidate {
        CompactStep step;
        QPointF point;
    };

    // The overlay panel and the settings state are held weakly: both may be none, and the
    // tracker then treats their reads as absent. Create it with std::make_shared.
    ActiveFieldTracker(
        FieldTrackerServices services, OverlayPanel *overlayWindow, AppState *appState);
    ~ActiveFieldTracker() override;
    ActiveFieldTracker(const ActiveFieldTracker &) = delete;
    ActiveFieldTracker &operator=(const ActiveFieldTracker &) = delete;

    // --- OverlayFieldTracker ---
    void start() override;
    void stop() override;
    void stopForQuit() override;
    void giveBackRoomNow() override { restoreAllRoomNow(quitRestoreWait); }
    void overlayRestorationReadinessChanged() override;
    void cancelPendingRoomRestoration() override;
    void setUserDidManuallyReposition(bool value) override { userDidManuallyReposition = value; }
    void clearPendingClick() override;
    void restoreAllRoom(bool duringDismissal) override;
    void restoreRoomAfterDismissal() override;
    bool hasShrunkWindows() const override { return !resizedWindows.empty(); }
    void pauseRoomForClick() override;
    void finishRoomClick(ClickVisibility::Target target, bool insideOverlay, bool hiding) override;
    void applySettingChange() override;
    void keyboardShapeChanged() override;
    void reapplyPlacementForFrontApp() override;
    void updateCaretPosition() override;
    std::optional<PlacementScreen> focusedFieldScreen() const override;

    // The reads of other applications and of the desktop, shared with the queued work.
    const FieldReads &reads() const { return *m_reads; }
    // The screens now (main thread).
    ScreenGeometry screens() const { return m_reads->screens(); }

    // --- Placement (main thread) ---
    std::optional<QPointF> calculateOverlayPosition(const QRectF &fieldRect, QSizeF overlaySize,
        const std::optional<QRectF> &centerRect, const std::optional<QRectF> &avoidWindowRect);
    std::vector<CompactStep> compactSteps(double fullHeight) const;
    double referenceFullHeight(double current);
    void applyCompact(const CompactStep &step);
    std::vector<Candidate> outsideWindowCandidates(
        const QRectF &nsWin, double fullHeight, double width, const QRectF &visibleFrame) const;
    std::vector<QPointF> screenEdgePositions(double nsFieldBottom, double nsFieldTop,
        QSizeF overlaySize, const QRectF &visibleFrame, const WriteZone &zone) const;
    static std::optional<QPointF> firstFree(
        const std::vector<QPointF> &points, QSizeF size, const WriteZone &zone);
    std::optional<QPointF> safeEscape(const WriteZone &zone, const std::optional<QRectF> &windowAX,
        QSizeF size, const QRectF &screen);
    bool makeRoomCanFreeBottom(const std::optional<QRectF> &winAX, bool containsTarget,
        double keyboardHeight, const QRectF &visibleFrame) const;
    bool tryClickFallback(QSizeF overlaySize);
    QRectF placementFrame(const PlacementScreen &screen) const;
    QRectF visibleRect();
    bool overlayIsInTheWay(const QRectF &caretAX, const QRectF &overlayFrame) const;

    // The per-application placement of an application: the first record whose id names its
    // bundle identifier or name, or lies within either, in any letter case.
    static std::optional<AppPlacementConfig> config(
        const QList<AppPlacementConfig> &placements, const RunningApplication &app);
    // Where the keyboard's visible rectangle goes (NS) for an anchor of a window (AX).
    static std::optional<QPointF> windowRelativeOrigin(const QRectF &windowRect,
        const AppPlacementConfig &config, QSizeF overlaySize, const ScreenGeometry &screens);

    // --- Make room (main thread) ---
    void makeRoomIfNeeded();
    void recoverFromUnavailableRoom(const std::optional<QRectF> &windowAX);
    void restoreRoom(std::int32_t pid, bool duringDismissal);

    PlacementLog &log() { return *m_log; }

    // Blocks until the queued accessibility queries and resizes have run; their results then
    // wait on the main queue. For tests and the quit order.
    void flushQueues();

    // --- State (main thread), named as the behaviour names it ---
    std::optional<std::int64_t> currentAppElement;
    std::int32_t currentAppPID = 0;
    int axGeneration = 0;
    bool caretQueryInFlight = false;
    bool focusQueryInFlight = false;
    bool focusCheckPending = false;
    std::optional<FieldIdentity> lastFieldIdentity;
    bool userDidManuallyReposition = false;
    bool isRunning = false;
    double lastKeystrokeUpdate = -std::numeric_limits<double>::infinity();
    std::optional<std::int64_t> lastLineNumber;
    std::optional<QRectF> lastFullRect;
    std::optional<double> lastCaretFallbackY;
    std::optional<AppPlacementConfig> currentPlacementConfig;
    std::optional<QPointF> pendingClickLocation;
    std::optional<ClickedWindow> pendingClickWindow;
    std::optional<ClickedWindow> retainedClickWindow;
    double pendingClickTime = -std::numeric_limits<double>::infinity();
    double scrollSinceClick = 0;
    double clickPlacementAt = -std::numeric_limits<double>::infinity();
    bool seedCaretBaselineAfterClick = false;
    bool forceNextPlacement = false;
    double lastMeasureLog = -std::numeric_limits<double>::infinity();
    std::optional<std::pair<double, double>> lastChrome; // (top, bottom)
    std::optional<double> fullOverlayHeight;
    std::map<std::int32_t, QSizeF> resizedWindows;
    std::map<std::int32_t, std::uint32_t> resizedWindowElements;
    bool makeRoomOwnsBottom = true;
    std::optional<RoomPlacement> roomPlacement;
    int roomPlacementGeneration = 0;
    std::optional<std::pair<std::int32_t, QRectF>> unavailableRoomWindow;
    WindowResizeCoordination resizeCoordination;
    std::shared_ptr<WindowResizeCancellation> shrinkCancellation;
    std::vector<std::shared_ptr<WindowResizeCancellation>> dismissalCancellations;
    int roomGeneration = 0;
    bool roomSuspendedForClick = false;
    RoomRestorationGate roomRestoration;
    bool makeRoomPending = false;
    bool makeRoomInFlight = false;
    WorkItem makeRoomWork;

private:
    double now() const;
    std::int32_t pidOf(const RunningApplication &app) const;
    // Whether a modal dialog of ours runs: the window in front is ours then, even where another
    // program shows it (the desktop's picture chooser), and the keyboard holds still for it.
    bool ownDialogRuns() const;

    // Lifecycle and triggers.
    void handleAppActivated(const RunningApplication &app);
    void setupAXObserver(std::int64_t pid);
    void applicationChanged();
    void readApplicationChange();
    void removeCurrentAXObserver();
    void handleMouse(const GlobalMouseEvent &event);
    bool positionAccepted(QPointF position) const;
    void moveTo(QPointF position);

    // Focus and caret.
    void checkFocusedElement();
    void applyFocusFetch(const FocusFetch &fetch);
    // One read of the focused field on the accessibility queue, for the focus check, the caret
    // follow or both.
    void startFieldRead(bool focus, bool caret);
    void finishFieldRead(const CaretFetch &fetch, bool windowForFocus, bool focus, bool caret,
        int generation, int resizeGeneration);
    // Reads the field at `earliest` (main queue's clock), but not within the interval after
    // the last read: a read already set for no later serves this ask too.
    void askForApplicationRead(double earliest);
    void applyCaretFetch(const CaretFetch &fetch);
    bool tryDodge(const CaretFetch &fetch);
    void applyWindowPlacement(
        const AppPlacementConfig &config, const std::optional<QRectF> &windowRect);
    bool resultIsCurrent(int generation, int resizeGeneration) const;

    // The first candidate, its y clamped into the frame, whose rectangle at x is clear; each
    // one that collides is logged.
    std::optional<Candidate> firstClearClamped(const std::vector<Candidate> &list, double x,
        double w, const QRectF &pf, const std::function<bool(const QRectF &)> &collides) const;

    // The overlay's visible rectangle where it rests or where a running automatic move takes
    // it; none without an overlay.
    std::optional<QRectF> overlayCurrentPlace();

    // Make room and its restoration.
    struct RoomSnapshot;
    struct RoomDecision;
    void performMakeRoom();
    // Whether a decision may be made now at all (the overlay shown, an application in front,
    // the bottom strip the tracker's, no click pending).
    bool roomDecisionPossible();
    // What a decision would start from now; none without an overlay place on a screen.
    std::optional<RoomSnapshot> roomSnapshot();
    // Whether a decision now would start from what the last one that found nothing to do
    // started from, so that it would find the same.
    bool roomUnchangedSinceNothingToDo();
    // On the resize queue: whether the window in front must, may or cannot shrink.
    static RoomDecision decideRoom(
        const FieldReads &reads, const PlacementLog &log, const RoomSnapshot &snapshot);
    void finishRoomDecision(const RoomSnapshot &snapshot, const RoomDecision &decision);
    void applyShrinkVerdict(const std::shared_ptr<WindowResizeCancellation> &token,
        const RoomSnapshot &snapshot, const RoomDecision &decision,
        const std::optional<QRectF> &after, bool cleared);
    // Once after every shrink and restoration, however it ended.
    void finishResize();
    void finishRestoration(const std::shared_ptr<WindowResizeCancellation> &token,
        std::int32_t pid, const std::optional<QRectF> &before, const std::optional<QRectF> &after,
        double reached, QSizeF sought);
    // A request that waited for a decision or a resize asks again once neither runs.
    void retryPendingRoom();
    bool roomGenerationsMatch(const RoomSnapshot &snapshot) const;
    // The guards a decision is made and applied under.
    bool roomDecisionStillWanted() const;
    int overlayFrameRate() const;
    std::shared_ptr<WindowResizeCancellation> newResizeToken();
    bool overlayReadyForRestoration() const;
    // Writes every remembered size back at once, waiting at most `wait` seconds.
    void restoreAllRoomNow(double wait);

    // The field and window the tracker last learned, for the reads made on the main thread
    // (the typing screen, the click fallback): what the last query results said, before any
    // filter, and a read of the focused field after each click.
    std::optional<QRectF> cachedFrontmostWindowRect() const;
    void refreshKnownField();
    void noteKnownField(const std::optional<QRectF> &caret, const std::optional<QRectF> &full,
        const std::optional<QRectF> &window);

    FieldTrackerServices m_services;
    OverlayPanel *m_overlay;
    AppState *m_appState;
    std::shared_ptr<const FieldReads> m_reads;
    std::shared_ptr<PlacementLog> m_log;
    ResizeClock &m_resizeClock;

    Subscription m_workspaceObserver;
    std::optional<Subscription> m_globalMouseMonitor;
    std::optional<Subscription> m_currentObserver;

    std::optional<QRectF> m_knownCaretAX;
    std::optional<QRectF> m_knownFieldAX;
    std::optional<QRectF> m_knownWindowAX;
    // The focused field's frame as the last read that asked for it found it (none: no field).
    std::optional<QRectF> m_focusedFieldFrame;
    WorkItem m_fieldRefresh;
    WorkItem m_applicationChangeRead;
    double m_lastApplicationChangeRead = -1e18;
    double m_applicationReadDue = 0;
    // The front application reported a change since it came to the front: its caret moves are
    // reported, so a key waits for that notice rather than reading at once.
    bool m_applicationReportsChanges = false;
    // A change was reported and not yet read.
    bool m_changeReported = false;
    // A key asked for the caret; the next read of the field serves it.
    bool m_caretWanted = false;
    // What the last decision that found nothing to do started from; none after any other
    // outcome, a setting change or a stop.
    std::shared_ptr<const RoomSnapshot> m_nothingToDoFrom;
    // Every resize token not yet dropped, so that quitting can stop them all.
    std::vector<std::weak_ptr<WindowResizeCancellation>> m_resizeTokens;

    // Declared last: destroyed first, so that work still queued finds the tracker gone.
    SerialQueue m_resizeQueue {QStringLiteral("com.fingora.app.resize")};
    SerialQueue m_axQueue {QStringLiteral("com.fingora.app.ax")};
};

} // namespace fingora
