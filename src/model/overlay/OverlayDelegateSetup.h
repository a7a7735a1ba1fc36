#pragma once
// How the overlay's owner wires the overlay panel and its field tracker to the settings state,
// and keeps the practice hub, the overlay and the screen dimmer together while the hub is open.
// The rest of the overlay (its idle hide and compact preview), the placement, the hub and the
// dimmer are given to it as interfaces. Main thread; every subscription and delayed step ends
// with this object.

#include "model/hub/PracticeUnit.h"
#include "model/overlay/OverlayStateLinks.h"
#include "runtime/Scheduler.h"
#include "runtime/Signal.h"
#include "runtime/Subscription.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>

namespace fingora {

class FieldPlacement;
class OverlayFieldTracker;
class OverlayPanel;
class PracticeHub;
struct OverlayDelegateState;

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

    // What the set-up asks of the overlay's visibility policy.
    class Visibility {
    public:
        virtual ~Visibility() = default;
        virtual void scheduleAutoHide() = 0;
        // Shows the keyboard at a compact scale for a moment.
        virtual void previewCompactScale(double scale) = 0;
    };
    // The screen dimmer behind the open hub.
    class Dimmer {
    public:
        virtual ~Dimmer() = default;
        // Covers the overlay's screen and fades in; its exit pill runs `onExit`.
        virtual void show(std::function<void()> onExit) = 0;
        // Follows the overlay to its screen, while shown.
        virtual void update() = 0;
        // Whether its window was made (by a show).
        virtual bool isMade() const = 0;
        virtual void hide() = 0;
    };

    // Everything passed in must outlive this object.
    OverlayDelegateSetup(const OverlayStateLinks &state, OverlayDelegateState &delegate,
        FieldPlacement &placement, Visibility &visibility, PracticeHub &hub, Dimmer &dimmer,
        ApplicationActivation activation, Scheduler &scheduler);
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
    const std::shared_ptr<OverlayFieldTracker> &activeFieldTracker() const;

    // The overlay moved or resized while the tour window follows it.
    Signal<> tourWindowMustFollow;

private:
    // While the hub is open: where the keyboard was and how large, and where the unit put it.
    struct Practice {
        QPointF originBefore;
        QSizeF sizeBefore;
        double scaleBefore = 1;
        // The tour was up when practice took the keyboard: it stood where the tour had it.
        bool tookItFromTheTour = false;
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
    FieldPlacement &m_placement;
    Visibility &m_visibility;
    PracticeHub &m_hub;
    Dimmer &m_dimmer;
    ApplicationActivation m_activation;
    Scheduler &m_scheduler;
    OverlayPanel *m_panel = nullptr;
    std::optional<Practice> m_practice;
    // The keyboard's place from before practice, taken again once it has regrown to its size
    // (when that comes soon after: a later resize is somebody else's).
    std::optional<QPointF> m_returnAfterResize;
    double m_returnUntil = 0;
    // The display mode shown (the key statistics or a keyboard), and whether the tracker is to
    // place the keyboard again once the panel has that mode's size.
    DisplayMode m_shownMode = DisplayMode::handsOverlay;
    bool m_placeAfterResize = false;
    SubscriptionBag m_cancellables;
    // The hub's screen needs another height: the hub and the keyboard share the screen anew.
    Subscription m_hubNeeds;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
