#pragma once
// The overlay panel's behaviour: the automatic move that is never remembered, the manual origin
// that is, fades in and out with their generation tokens, the visible alpha, following the root
// view's size within the work area (the keyboard takes the largest size the work area holds,
// and a resize leaves it whole there), dragging, and the pointer: where the panel takes clicks,
// the see-through hole round the pointer and the lift that reveals the quick controls. It drives
// a window through `OverlayPanelSurface`; the widget that is that window forwards its events
// here. Main thread.

#include "model/overlay/OverlayStateLinks.h"
#include "model/overlay/PointerRegions.h"
#include "model/overlay/PointerVisibilityState.h"
#include "runtime/Published.h"
#include "runtime/Scheduler.h"
#include "runtime/Subscription.h"

#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QSizeF>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace fingora {

class OverlayFieldTracker;
class OverlayPanelSurface;
class PointerMonitor;
struct PointerState;

class OverlayPanel {
public:
    static constexpr double automaticMoveDuration = 0.18;
    static constexpr double sizeCoalescing = 0.02;
    // The share of a fade out after which a held-back window restoration may run.
    static constexpr double fadeTailFraction = 0.7;
    // Pointer evaluations per second while clicks may fall through, and otherwise.
    static constexpr double hoverTrackingInterval = 1.0 / 60.0;
    static constexpr double idleTrackingInterval = 0.05;
    // The evaluations run only while something stirs (the pointer, the panel, its regions) and
    // this long after; raw motion events wake them, so a still desktop wakes nothing.
    static constexpr double trackingLinger = 0.5;
    // The quick-controls row must clear this strip at the bottom of the visible frame.
    static constexpr double controlsRevealMargin = 8;
    // A lifted panel drops back this long after its controls were last in use.
    static constexpr double controlsDropDelay = 0.55;

    // Places the surface at the remembered origin. The surface, the state links, the scheduler
    // and the pointer monitor must outlive the panel; without a monitor the pointer is never
    // known (nothing hovers, nothing falls through under it).
    OverlayPanel(OverlayPanelSurface &surface, const OverlayStateLinks &state,
        Scheduler &scheduler, PointerMonitor *pointer = nullptr);
    ~OverlayPanel();
    OverlayPanel(const OverlayPanel &) = delete;
    OverlayPanel &operator=(const OverlayPanel &) = delete;

    // Follows the settings that change the panel's background and its click handling.
    void observeAppState();

    // --- Moves ---
    // Moves without remembering the origin as the user's position.
    void performAutomaticMove(QPointF to, bool animated);
    // Every other origin change; remembered as the user's position.
    void setFrameOrigin(QPointF origin);
    // Resizes to `size` about the horizontal centre, keeping the bottom edge, as far as the
    // keyboard stays whole in the work area.
    void updateSizeCentered(QSizeF size);
    // The root view's fitting size changed; a burst within 20 ms ends in one resize. A keyboard
    // that the work area does not hold whole is to be drawn at the largest size it holds.
    void fittingSizeChanged(std::optional<QSizeF> oldSize, std::optional<QSizeF> newSize);
    // Takes a resize still waiting in the 20 ms burst now, so an origin set next keeps its
    // place (the resize moves the origin to keep the centre).
    void settleSize();

    // --- The work area ---
    // The origin nearest `origin` at which a panel of `size` holds its keyboard whole in the
    // work area (see OverlayFit::keptInside); `origin` itself without a screen.
    QPointF keptInWorkArea(QPointF origin, QSizeF size) const;
    // The screen's work area changed, or the panel went to another screen: the keyboard takes
    // the size the work area holds and stays whole in it.
    void workAreaChanged();

    // --- Visibility ---
    void fadeInAndShow(double duration, bool manual);
    void fadeOutAndHide(double duration);
    void setVisibleAlpha(double alpha, double duration);
    void orderFront();
    void makeKeyAndOrderFront();
    void orderOut();

    // --- Dragging (screen locations in NS) ---
    void mouseDown(QPointF screenLocation);
    // True when the drag moved the panel (the window's default handling is skipped).
    bool mouseDragged(QPointF screenLocation);
    void mouseUp();

    // --- Pointer regions and click handling ---
    // The root view's regions, in its own top-left coordinates.
    void setPointerRegions(const PointerRegionMap &regions);
    // (Re)starts following the pointer while the panel is shown.
    void configurePointerTracking();
    void stopPointerTracking();
    // One evaluation: hover, pass-through, the aperture and the quick-controls reveal.
    void updatePointerVisibility();
    const PointerRegionMap &pointerRegions() const { return m_pointerRegions; }
    // Whether a click under the pointer now falls through to the window below.
    bool ignoresMouseEvents() const { return m_ignoresMouseEvents; }
    bool isTrackingPointer() const { return m_trackingPointer; }
    bool isPointerTimerRunning() const { return m_pointerTimer.isActive(); }
    // The quick-controls row on screen (NS); none without that region.
    std::optional<QRectF> quickControlsScreenRect() const;
    void updateControlsReveal();
    // Lifts the panel until its quick-controls row clears the bottom strip of the screen.
    void revealQuickControls();
    // Whether a press at `screenLocation` (NS) is the click the user aimed at "Show controls":
    // the lift slides the row under a pointer that rests where the pill stood, so the first
    // press there, before the pointer has left that spot, belongs to the pill that is gone and
    // to nothing that slid under it. Taken once.
    bool takeRevealClick(QPointF screenLocation);
    // The pointer moved over the window (NS), or left it (none), as the window's own events
    // tell, in order with its presses (the pointer monitor's reports may come later).
    void pointerMovedOverWindow(std::optional<QPointF> screenLocation);

    // --- Readable state ---
    QRectF frame() const;
    // The visible frame of the panel's screen, else of the main screen; none without a screen.
    std::optional<QRectF> visibleFrame() const;
    bool isVisible() const;
    bool isFadingOut() const { return m_isFadingOut; }
    bool fadeTailStarted() const { return m_fadeTailStarted; }
    bool isAutoPositioning() const { return m_isAutoPositioning; }
    std::optional<QPointF> autoMoveTargetOrigin() const { return m_autoMoveTargetOrigin; }
    double visibleAlpha() const { return m_visibleAlpha; }
    std::int64_t fadeToken() const { return m_fadeToken; }
    std::int64_t autoMoveToken() const { return m_autoMoveToken; }
    PointerVisibilityState &pointerVisibility() { return m_pointerVisibility; }

    // Set while the panel is lifted to reveal its quick controls: the origin to drop back to.
    std::optional<QPointF> controlsRestingOrigin() const { return m_controlsRestingOrigin; }
    void setControlsRestingOrigin(std::optional<QPointF> origin)
    {
        m_controlsRestingOrigin = origin;
        if (origin)
            stirPointerTracking(); // the drop back waits on the clock
    }

    // --- Hooks ---
    void setActiveFieldTracker(std::weak_ptr<OverlayFieldTracker> tracker)
    {
        m_activeFieldTracker = std::move(tracker);
    }
    // Called by every fade in.
    std::function<void()> onBecameVisible;
    // Called after every resize and every origin change, with the new frame.
    std::function<void(const QRectF &)> onFrameChanged;
    // Set by the root view while a menu of its quick controls is open.
    bool controlsMenuOpen = false;

    // The window moved or resized, whatever the cause (sent by the window).
    Signal<> didMove;
    Signal<> didResize;

private:
    template<class F> void withTracker(F &&call) const;
    void frameChanged();
    void scheduleSizeUpdate(QSizeF size);
    // The largest size the work area holds, measured from the root view's size at the current
    // one; only the uncompacted keyboard of the hands mode, whose size follows the scale.
    void fitToWorkArea(QSizeF size);
    // The keyboard as the root view last measured it, in the panel's own top-left coordinates.
    std::optional<QRectF> keyboardBody() const;
    bool blocked() const;
    std::optional<PointerState> pointerState() const;
    // The pointer in NS, from a pointer state.
    QPointF locationNS(const PointerState &pointer) const;
    void updateControlsReveal(const std::optional<PointerState> &pointer);
    void applyInputRegion(const std::optional<QRegion> &region);
    // Something under or round the pointer may change: evaluations run for a while.
    void stirPointerTracking();
    void pointerTimerTick();

    OverlayPanelSurface &m_surface;
    OverlayStateLinks m_state;
    Scheduler &m_scheduler;
    SubscriptionBag m_cancellables;
    PointerVisibilityState m_pointerVisibility;
    PointerRegionMap m_pointerRegions;
    bool m_hasPointerRegions = false;
    PointerMonitor *m_pointer = nullptr;
    Subscription m_globalPointerMonitor;
    RepeatingTimer m_pointerTimer;
    bool m_trackingPointer = false;
    double m_lastStir = -1e18;
    bool m_ignoresMouseEvents = false;
    // The input shape last given to the window (outer none: not given since it was shown).
    std::optional<std::optional<QRegion>> m_appliedInputRegion;
    std::optional<QPointF> m_controlsRestingOrigin;
    double m_controlsLastInteraction = -1e18;
    // Where "Show controls" stood on screen (NS) when it lifted the panel, while the pointer
    // has not left it.
    std::optional<QRectF> m_revealClickArea;
    std::optional<QPointF> m_initialMouseLocation;
    std::optional<QPointF> m_initialWindowOrigin;
    std::weak_ptr<OverlayFieldTracker> m_activeFieldTracker;
    bool m_isAutoPositioning = false;
    WorkItem m_pendingSizeUpdate;
    std::optional<QSizeF> m_pendingSize;
    bool m_isUpdatingSize = false;
    std::optional<QSizeF> m_sizeDuringUpdate;
    std::int64_t m_autoMoveToken = 0;
    std::optional<QPointF> m_autoMoveTargetOrigin;
    std::int64_t m_fadeToken = 0;
    WorkItem m_fadeTailWork;
    double m_visibleAlpha = 1.0;
    bool m_isFadingOut = false;
    bool m_fadeTailStarted = false;
    // Delayed steps hold this weakly and do nothing once the panel is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
