#pragma once
// The speed counter's panel and its geometry: built on the first show, placed on its screen at
// the position the user left it (two fractions of the visible frame, one pair for every
// screen) or in the bottom-right corner, refitted round the card whenever its content changes
// with the top-right corner kept (the one it was put at, however often a refit at the screen's
// edge pushed it back onto the screen), moved to the display being typed on, and remembering only
// the user's drags. Whether it shows is the application's counter refresh's decision. Main
// thread.

#include "model/placement/PanelPosition.h"
#include "model/hub/PanelMoveMemory.h"
#include "runtime/Scheduler.h"
#include "runtime/Subscription.h"
#include "model/counter/CounterPanelSurface.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fingora {

class AppState;
class SettingsStore;

class CounterWindowController {
public:
    static inline const QString relPosKey = QStringLiteral("counterRelPos");
    static constexpr double cornerInset = 16;
    // Between the panel and a window it keeps clear of.
    static constexpr double clearance = 8;

    using PanelFactory = std::function<std::unique_ptr<CounterPanelSurface>()>;

    // Nothing is built or shown until `show`.
    CounterWindowController(AppState &appState, Scheduler &scheduler, PanelFactory makePanel);
    ~CounterWindowController();
    CounterWindowController(const CounterWindowController &) = delete;
    CounterWindowController &operator=(const CounterWindowController &) = delete;

    // Builds the panel if needed, places it on its screen (else the main one) and shows it in
    // front without taking the focus.
    void show();
    // Takes the panel off screen; it stays for the next show.
    void hide();
    // Moves a shown panel to `screen` when it is on another display.
    void ensureOn(const HubScreen &screen);
    // The frames of the program's other windows on show (NS), the one that matters most first:
    // the panel stands beside them, not over their controls, and goes back to its own corner
    // once they leave it room. Where the screen has no room clear of all, it keeps clear of the
    // first ones.
    void keepClearOf(std::vector<QRectF> areas);

    CounterPanelSurface *panel() const { return m_panel.get(); }

    // Where a panel of `size` goes on `visible`: at the saved fractions when they are given and
    // the panel fits, else 16 points in from the bottom-right corner; clamped.
    static QPointF placedOrigin(const QRectF &visible, QSizeF size, std::optional<QPointF> relPos);

private:
    void buildPanel();
    void place(std::optional<HubScreen> screen);
    void refitToContent();
    void scheduleRefit();
    void panelDidMove();
    void setPanelFrame(const QRectF &frame);

    AppState &m_appState;
    Scheduler &m_scheduler;
    SettingsStore &m_defaults;
    PanelFactory m_makePanel;
    std::unique_ptr<CounterPanelSurface> m_panel;
    SubscriptionBag m_refitSubscriptions;
    PanelMoveMemory m_moves;
    // The top-right corner (NS) where the panel was put or the user left it. Refits keep it,
    // not the corner a refit pushed back onto the screen, so a panel that grew at the screen's
    // edge comes back down when it shrinks again.
    std::optional<QPointF> m_topRight;
    QRectF m_ownFrame;
    std::vector<QRectF> m_keepClear;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
