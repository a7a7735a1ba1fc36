#pragma once
// How the application delegate wires the overlay panel and the field tracker to the settings
// state at launch, and the delegate operations that keep the practice hub, the overlay and the
// screen dimmer together while the hub is open. The neighbours that do not exist yet in a build
// (tracker, hub, dimmer, counter, auto-hide) are reached through hooks; an unset hook does
// nothing. Main thread; every subscription and delayed step ends with this object.

#include "model/core/Scheduler.h"
#include "model/core/Signal.h"
#include "model/core/Subscription.h"
#include "model/hub/PracticeUnit.h"
#include "model/overlay/OverlayStateLinks.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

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

    // The practice hub's window controller: dock against a frame (at a side and height) on the
    // screen with the given visible frame; the height its shown screen needs; hide. Unset: no
    // controller.
    std::function<void(const QRectF &, std::optional<QRectF>, const PracticeUnit::HubPlace &)>
        hubDock;
    std::function<double()> hubNeededHeight;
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
    // How long after practice a resize back to the keyboard's own size is still awaited.
    static constexpr double practiceReturnWindow = 1.0;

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
    // Places the overlay and the hub as one unit that fits the visible frame, shrinking the
    // keyboard within its permitted scales where it must; the keyboard's place and scale from
    // before are restored when the hub closes. Again whenever the hub's screen needs another
    // height.
    void layoutPracticeUnit();
    void showDimmer();
    void hideDimmer();
    // Ends the adaptive dimming: cancels the pending dim and restores full alpha when dimmed.
    void undim();

    OverlayPanel *overlayWindow() const { return m_panel; }
    const std::shared_ptr<OverlayFieldTracker> &activeFieldTracker() const { return m_tracker; }

private:
    // While the hub is open: where the keyboard was and how large, and where the unit put it.
    struct Practice {
        QPointF originBefore;
        QSizeF sizeBefore;
        double scaleBefore = 1;
        PracticeUnit::HubPlace hub;
        // The keyboard's frame as the unit placed it (at the size its scale gives).
        QRectF placed;
        // The compact scale the unit set, and whether the panel has yet to resize to it.
        std::optional<double> scaleSet;
        bool resizing = false;
    };

    // Runs `action` on a later turn of the main queue, unless this object is gone by then.
    void onMain(std::function<void()> action);
    void overlayResized();
    void endPractice();

    OverlayStateLinks m_state;
    OverlayDelegateState &m_delegate;
    OverlayDelegateHooks m_hooks;
    ApplicationActivation m_activation;
    Scheduler &m_scheduler;
    OverlayPanel *m_panel = nullptr;
    std::shared_ptr<OverlayFieldTracker> m_tracker;
    std::optional<Practice> m_practice;
    // The keyboard's place from before practice, taken again once it has regrown to its size
    // (when that comes soon after: a later resize is somebody else's).
    std::optional<QPointF> m_returnAfterResize;
    double m_returnUntil = 0;
    SubscriptionBag m_cancellables;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
