#pragma once
// The shortcut pocket: a small floating panel in the bottom-left corner of the front
// application's largest window while shortcuts-only mode is on. Collapsed it is a capsule
// badge; expanded (a chord other than Shift held, or pinned by a click on the badge) it shows
// the tool-focus bar over the colours-only keyboard with a close button that unpins. It follows
// the window once a second and at once when another application comes forward. A managed
// window, so it stays below screen lockers; clicking it never activates this program.

#include "model/renderer/Color.h"
#include "runtime/Scheduler.h"
#include "runtime/Subscription.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace fingora {

class AppState;
class FrontApplication;
class KeyboardLayoutSource;
class NotificationCenter;
class PanelWindowSystem;

class ShortcutPocketController {
public:
    // Above the overlay.
    static constexpr int stackingLevel = 1001;
    static constexpr double followInterval = 1.0;
    static constexpr double windowInset = 18;
    static constexpr double screenInset = 24;

    struct Services {
        AppState &state;
        PanelWindowSystem &windows;
        Scheduler &scheduler;
        const KeyboardLayoutSource &layout;
        NotificationCenter &center;
        // The front application's largest window (global, top-left origin), none without one.
        std::function<std::optional<QRect>()> frontWindowFrame;
        // Tells of every newly active application; none: the timer alone follows.
        FrontApplication *front = nullptr;
    };

    explicit ShortcutPocketController(Services services);
    ~ShortcutPocketController();

    // Builds the panel and its content once.
    bool buildPanel();
    QWidget *panel() const;
    // Refits the panel to its content and puts its bottom-left corner at the anchor.
    void positionAtAnchor();
    void startFollow();
    void stopFollow();
    bool isFollowing() const;
    // The show and hide sequences' window steps.
    void orderFront();
    void orderOut();

    // Where a panel of `size` goes: `inset` in from the bottom-left corner of `reference`,
    // clamped into `visible` (a panel larger than it sits on its left or bottom edge). All in
    // global top-left coordinates.
    static QPoint anchoredOrigin(QSize size, QRect reference, double inset, QRect visible);
    // The pocket's accent: the active profile's, else blue.
    static Color accent(const AppState &state);
    // The largest of the windows (ties keep the earlier), skipping any 80 points or less wide
    // or high; none when none is left.
    static std::optional<QRect> largestWindow(const QList<QRect> &frames);

private:
    class View;

    Services m_services;
    std::unique_ptr<View> m_view;
    RepeatingTimer m_followTimer;
    Subscription m_followApp;
    SubscriptionBag m_subscriptions;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
