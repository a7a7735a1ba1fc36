#pragma once
// How the application delegate wires the overlay panel and the field tracker to the settings
// state at launch, and the delegate operations that keep the practice hub, the overlay and the
// screen dimmer together while the hub is open. The neighbours that do not exist yet in a build
// (tracker, hub, dimmer, counter, auto-hide) are reached through hooks; an unset hook does
// nothing. Main thread; every subscription and delayed step ends with this object.

#include "model/core/Scheduler.h"
#include "model/core/Signal.h"
#include "model/core/Subscription.h"
#include "model/overlay/OverlayStateLinks.h"

#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

namespace fingora {

class OverlayFieldTracker;
class OverlayPanel;
struct OverlayDelegateState;

struct OverlayDelegateHooks {
    // The delegate's flag of an overlay hidden by its visibility policy.
    bool *isAutoHidden = nullptr;

    // Creates the field tracker for the panel; unset or returning none: no tracker.
    std::function<std::shared_ptr<OverlayFieldTracker>(OverlayPanel &)> makeActiveFieldTracker;

    // Other members of the delegate.
    std::function<void()> refreshCounterWindow;
    std::function<void(double)> previewCompactScale;
    std::function<void()> scheduleAutoHide;
    std::function<void()> positionOnboardingWindow;

    // The practice hub's window controller: dock above a frame on the screen with the given
    // visible frame; hide. Unset: no controller.
    std::function<void(const QRectF &, std::optional<QRectF>)> hubDock;
    std::function<void()> hubHide;

    // The screen dimmer.
    std::function<void(std::function<void()>)> setDimmerOnClose;
    std::function<void()> dimmerShowOnScreenOfOverlay;
    std::function<void()> dimmerUpdateOnScreenOfOverlay;
    std::function<bool()> dimmerHasWindow;
    std::function<void()> dimmerHide;
};

// The application's activation as the delegate hears of it.
struct ApplicationActivation {
    Signal<> *didBecomeActive = nullptr;
    Signal<> *didResignActive = nullptr;
};

class OverlayDelegateSetup {
public:
    static constexpr double hubOpenFadeIn = 0.15;
    static constexpr double undimDuration = 0.12;
    static constexpr double compactPreviewDebounce = 0.18;
    // The height the docked hub adds above the overlay when both are placed as one unit.
    static constexpr double practiceUnitAllowance = 528;

    OverlayDelegateSetup(const OverlayStateLinks &state, OverlayDelegateState &delegate,
        OverlayDelegateHooks hooks, ApplicationActivation activation, Scheduler &scheduler);
    ~OverlayDelegateSetup();
    OverlayDelegateSetup(const OverlayDelegateSetup &) = delete;
    OverlayDelegateSetup &operator=(const OverlayDelegateSetup &) = delete;

    // Takes the freshly created panel: hooks its frame changes, orders it front and sets up
    // the tracker. The panel must outlive this object.
    void setupOverlayWindow(OverlayPanel &panel);
    // Creates the tracker and installs the subscriptions; nothing without a panel.
    void setupActiveFieldTracker();
    // Before the panel is closed: the tracker stopped and dropped, the subscriptions ended.
    void releaseOverlayWindow();
    // After the saved settings are loaded: a user who switched the overlay off keeps it off.
    void applySavedOverlayVisibility();

    void dockHub();
    void layoutPracticeUnit();
    void showDimmer();
    void hideDimmer();
    // Ends the adaptive dimming: cancels the pending dim and restores full alpha when dimmed.
    void undim();

    OverlayPanel *overlayWindow() const { return m_panel; }
    const std::shared_ptr<OverlayFieldTracker> &activeFieldTracker() const { return m_tracker; }

    // The overlay origin of the practice unit: the overlay of frame F and the hub above it
    // centred in the visible frame V, the upper and right bounds winning.
    static QPointF practiceUnitOrigin(const QRectF &overlayFrame, const QRectF &visibleFrame);

private:
    // Runs `action` on a later turn of the main queue, unless this object is gone by then.
    void onMain(std::function<void()> action);

    OverlayStateLinks m_state;
    OverlayDelegateState &m_delegate;
    OverlayDelegateHooks m_hooks;
    ApplicationActivation m_activation;
    Scheduler &m_scheduler;
    OverlayPanel *m_panel = nullptr;
    std::shared_ptr<OverlayFieldTracker> m_tracker;
    SubscriptionBag m_cancellables;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
