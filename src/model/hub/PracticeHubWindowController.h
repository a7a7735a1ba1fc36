#pragma once
// The practice hub's window and everything about it that is not drawing: the one place through
// which the exercise changes (each engine prepared before the screen shows it), the 60 Hz loop
// that drives the two games while something on the field moves, placing the panel (at its saved spot, centred near the top, or
// docked above the overlay keyboard), remembering where something else moved it, and closing.
// Main thread; the loop runs on the scheduler's monotonic clock.

#include "model/app/AppEnums.h"
#include "model/hub/HubPanelSurface.h"
#include "model/hub/PanelMoveMemory.h"
#include "model/hub/PracticeUnit.h"
#include "model/placement/PanelPosition.h"
#include "runtime/Scheduler.h"
#include "runtime/Signal.h"
#include "runtime/Subscription.h"

#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fingora {

class AppState;
class SettingsStore;

class PracticeHubWindowController {
public:
    static constexpr double panelWidth = 560;
    static constexpr double panelHeight = 576;
    static constexpr double loopInterval = 1.0 / 60.0;
    static constexpr double maxStep = 0.05;
    static constexpr double dockGap = PracticeUnit::gap;
    static constexpr double topInset = 16;
    static inline const QString relPosKey = QStringLiteral("practiceHubRelPos");
    static constexpr QSizeF arcadeSurface {544, 504};
    static constexpr QSizeF sushiSurface {544, 504};

    using PanelFactory = std::function<std::unique_ptr<HubPanelSurface>()>;

    // Nothing shows until `show`. `makePanel` builds the window on first use.
    PracticeHubWindowController(AppState &appState, Scheduler &scheduler, PanelFactory makePanel);
    ~PracticeHubWindowController();
    PracticeHubWindowController(const PracticeHubWindowController &) = delete;
    PracticeHubWindowController &operator=(const PracticeHubWindowController &) = delete;

    void show(HubExercise exercise);
    void setExercise(HubExercise exercise);
    void hide();
    // Puts the panel against `overlayFrame` as `place` says (centred just above it, or to its
    // left with the bottoms lined up) at that height, kept inside `visibleFrame` (else the
    // panel's own or the main screen's). Never saved as the user's position.
    void dock(const QRectF &overlayFrame, std::optional<QRectF> visibleFrame,
        const PracticeUnit::HubPlace &place = {PracticeUnit::HubPlace::Side::above, panelHeight});
    // The height the shown screen needs, at most the full height.
    double neededHeight() const;
    // Another screen shows, or the shown one needs more height than the panel has.
    Signal<> neededHeightChanged;

    HubPanelSurface *panel() const { return m_panel.get(); }
    AppState &appState() const { return m_appState; }
    // Whether the game's screen is on show; a hidden game's loop stands still and goes on where
    // it stopped once the screen shows again.
    void setGameShown(bool shown);
    bool isLoopRunning() const { return m_loop.isActive(); }
    std::optional<double> lastTick() const { return m_lastTick; }
    // The seconds the last loop step handed to the game.
    double lastStep() const { return m_lastStep; }

    // The saved position, when it is two finite numbers.
    static std::optional<QPointF> savedRelativePosition(const SettingsStore &store);
    // Where a panel of `size` goes on `visible`: at the saved fractions, else centred near the
    // top; clamped, the upper bounds last.
    static QPointF placedOrigin(const QRectF &visible, std::optional<QPointF> relPos);
    static QPointF clampedOrigin(QPointF origin, const QRectF &visible);

private:
    void buildPanel();
    void place();
    void setPanelFrame(const QRectF &frame);
    void panelDidMove();
    // Runs the loop while a game plays, moves and shows; stops it otherwise.
    void followGame();
    bool gameMoves() const;
    void startLoop();
    void stopLoop();
    void tick();
    void dropSubscriptions();

    AppState &m_appState;
    Scheduler &m_scheduler;
    SettingsStore &m_defaults;
    PanelFactory m_makePanel;
    std::unique_ptr<HubPanelSurface> m_panel;
    RepeatingTimer m_loop;
    std::optional<double> m_lastTick;
    double m_lastStep = 0;
    bool m_gameShown = true;
    Subscription m_phaseSubscription;
    Subscription m_closeSubscription;
    PanelMoveMemory m_moves;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
