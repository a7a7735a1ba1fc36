#pragma once
// The overlay panel's behaviour: the automatic move that is never remembered, the manual origin
// that is, fades in and out with their generation tokens, the visible alpha, following the root
// view's size, dragging, and where the panel takes clicks. It drives a window through
// `OverlayPanelSurface`; the widget that is that window forwards its events here. Main thread.

#include "model/core/Published.h"
#include "model/core/Scheduler.h"
#include "model/core/Subscription.h"
#include "model/overlay/OverlayStateLinks.h"
#include "model/overlay/PointerRegions.h"
#include "model/overlay/PointerVisibilityState.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace fingora {

class OverlayFieldTracker;
class OverlayPanelSurface;

class OverlayPanel {
public:
    static constexpr double automaticMoveDuration = 0.18;
    static constexpr double sizeCoalescing = 0.02;
    // The share of a fade out after which a held-back window restoration may run.
    static constexpr double fadeTailFraction = 0.7;

    // Places the surface at the remembered origin. The surface, the state links and the
    // scheduler must outlive the panel.
    OverlayPanel(
        OverlayPanelSurface &surface, const OverlayStateLinks &state, Scheduler &scheduler);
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
    // Resizes to `size` about the horizontal centre, keeping the bottom edge.
    void updateSizeCentered(QSizeF size);
    // The root view's fitting size changed; a burst within 20 ms ends in one resize.
    void fittingSizeChanged(std::optional<QSizeF> oldSize, std::optional<QSizeF> newSize);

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
    void setPointerRegions(const PointerRegionMap &regions);
    void setQuickControlsTakeClicks(bool takeClicks);
    void configurePointerTracking();
    void stopPointerTracking();
    void updatePointerVisibility();
    const PointerRegionMap &pointerRegions() const { return m_pointerRegions; }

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
    bool blocked() const;

    OverlayPanelSurface &m_surface;
    OverlayStateLinks m_state;
    Scheduler &m_scheduler;
    SubscriptionBag m_cancellables;
    PointerVisibilityState m_pointerVisibility;
    PointerRegionMap m_pointerRegions;
    bool m_quickControlsTakeClicks = false;
    std::optional<QPointF> m_controlsRestingOrigin;
    std::optional<QPointF> m_initialMouseLocation;
    std::optional<QPointF> m_initialWindowOrigin;
    std::weak_ptr<OverlayFieldTracker> m_activeFieldTracker;
    bool m_isAutoPositioning = false;
    WorkItem m_pendingSizeUpdate;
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
