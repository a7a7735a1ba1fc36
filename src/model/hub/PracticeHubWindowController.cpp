#include "model/hub/PracticeHubWindowController.h"

#include "model/app/AppState.h"
#include "model/input/KeyboardListener.h"
#include "platform/ports/SettingsStore.h"

#include <algorithm>

namespace fingora {

namespace {

constexpr QSizeF kPanelSize {
    PracticeHubWindowController::panelWidth, PracticeHubWindowController::panelHeight};

} // namespace

PracticeHubWindowController::PracticeHubWindowController(
    AppState &appState, Scheduler &scheduler, PanelFactory makePanel)
    : m_appState(appState)
    , m_scheduler(scheduler)
    , m_defaults(appState.defaults())
    , m_makePanel(std::move(makePanel))
    , m_loop(scheduler)
    , m_moves(appState.defaults(), relPosKey)
{ }

PracticeHubWindowController::~PracticeHubWindowController()
{
    stopLoop();
    dropSubscriptions();
    if (m_panel)
        m_panel->didMove = nullptr;
}

void PracticeHubWindowController::buildPanel()
{
    if (!m_makePanel)
        return;
    m_panel = m_makePanel();
    if (!m_panel)
        return;
    std::weak_ptr<int> alive = m_alive;
    m_panel->didMove = [this, alive] {
        if (alive.lock())
            panelDidMove();
    };
    m_panel->needChanged = [this, alive] {
        if (alive.lock())
            neededHeightChanged.send();
    };
}

void PracticeHubWindowController::show(HubExercise exercise)
{
    if (!m_panel)
        buildPanel();
    if (!m_panel)
        return;
    m_appState.hubOpen = true;
    setExercise(exercise);
    place();
    m_panel->orderFront();
}

void PracticeHubWindowController::dropSubscriptions()
{
    m_phaseSubscription.cancel();
    m_closeSubscription.cancel();
}

void PracticeHubWindowController::setExercise(HubExercise exercise)
{
    stopLoop();
    dropSubscriptions();

    AppState &s = m_appState;
    std::weak_ptr<int> alive = m_alive;
    Scheduler *main = &m_scheduler;
    // Each value comes on a later turn of the main queue, never inside the engine's write.
    const auto onMain = [this, alive, main](std::function<void(PracticeHubWindowController &)> fn) {
        main->post([this, alive, fn = std::move(fn)] {
            if (alive.lock())
                fn(*this);
        });
    };
    const auto followClose = [&](const Published<bool> &wantsClose) {
        m_closeSubscription = wantsClose.publisher().sink([onMain](const bool &close) {
            if (close)
                onMain([](PracticeHubWindowController &c) { c.setExercise(HubExercise::chooser); });
        });
    };
    const auto followPhase = [&](const auto &phase) {
        using Phase = std::decay_t<decltype(phase.get())>;
        m_phaseSubscription = phase.publisher().sink([onMain](const Phase &) {
            onMain([](PracticeHubWindowController &c) { c.followGame(); });
        });
    };

    switch (exercise) {
    case HubExercise::chooser:
        s.arcade.reset();
        s.sushi.reset();
        s.fixedText.reset();
        s.typingTest.cancel();
        break;
    case HubExercise::ladder:
    case HubExercise::insights:
        break;
    case HubExercise::adaptive:
        s.adaptive.disengage();
        s.adaptive.rebuildQueue();
        s.adaptive.drill = s.adaptive.queue().isEmpty()
            ? std::nullopt
            : std::optional<PracticeDrill>(s.adaptive.queue().first());
        break;
    case HubExercise::arcade:
        s.arcade.surfaceSize = arcadeSurface;
        s.arcade.reset();
        followPhase(s.arcade.phase);
        followClose(s.arcade.wantsClose);
        break;
    case HubExercise::sushi:
        s.sushi.surfaceSize = sushiSurface;
        s.sushi.reset();
        followPhase(s.sushi.phase);
        followClose(s.sushi.wantsClose);
        break;
    case HubExercise::fixedText:
        if (s.fixedText.mode() != FixedTextEngine::Mode::custom)
            s.fixedText.rebuildPassage();
        s.fixedText.reset();
        followClose(s.fixedText.wantsClose);
        break;
    case HubExercise::timed:
        s.typingTest.cancel();
        s.typingTest.wantsClose = false;
        followClose(s.typingTest.wantsClose);
        break;
    }
    s.hubExercise = exercise;
}

void PracticeHubWindowController::hide()
{
    AppState &s = m_appState;
    s.hubExercise = HubExercise::chooser;
    stopLoop();
    dropSubscriptions();
    s.arcade.reset();
    s.sushi.reset();
    s.hubOpen = false;
    if (KeyboardListener *listener = s.keyboardListener)
        listener->setCaptureMode(false);
    if (m_panel)
        m_panel->orderOut();
}

// --- Game loop ---

void PracticeHubWindowController::setGameShown(bool shown)
{
    m_gameShown = shown;
    followGame();
}

bool PracticeHubWindowController::gameMoves() const
{
    switch (m_appState.hubExercise()) {
    case HubExercise::arcade:
        return m_appState.arcade.moves();
    case HubExercise::sushi:
        return m_appState.sushi.moves();
    default:
        return false;
    }
}

void PracticeHubWindowController::followGame()
{
    if (m_gameShown && gameMoves())
        startLoop();
    else
        stopLoop();
}

void PracticeHubWindowController::startLoop()
{
    if (m_loop.isActive())
        return;
    m_lastTick = m_scheduler.uptime();
    m_loop.start(loopInterval, [this] { tick(); });
}

void PracticeHubWindowController::stopLoop()
{
    m_loop.stop();
    m_lastTick.reset();
}

void PracticeHubWindowController::tick()
{
    const double now = m_scheduler.uptime();
    double dt = m_lastTick ? now - *m_lastTick : 0;
    if (dt > maxStep)
        dt = maxStep;
    m_lastTick = now;
    m_lastStep = dt;
    if (m_appState.hubExercise() == HubExercise::sushi)
        m_appState.sushi.tick(dt);
    else
        m_appState.arcade.tick(dt);
    if (!gameMoves())
        stopLoop();
}

// --- Placing, docking and the saved position ---

std::optional<QPointF> PracticeHubWindowController::savedRelativePosition(
    const SettingsStore &store)
{
    return PanelPosition::saved(store, relPosKey);
}

QPointF PracticeHubWindowController::clampedOrigin(QPointF o, const QRectF &visible)
{
    return PanelPosition::clamped(o, kPanelSize, visible);
}

QPointF PracticeHubWindowController::placedOrigin(
    const QRectF &visible, std::optional<QPointF> relPos)
{
    std::optional<QPointF> o;
    if (relPos)
        o = PanelPosition::originAt(*relPos, kPanelSize, visible);
    // In NS a QRectF's bottom() is the top edge.
    if (!o)
        o = QPointF(
            visible.center().x() - panelWidth / 2, visible.bottom() - panelHeight - topInset);
    return clampedOrigin(*o, visible);
}

void PracticeHubWindowController::place()
{
    if (!m_panel)
        return;
    std::optional<HubScreen> screen
        = firstScreenHolding(m_panel->screens(), m_panel->mouseLocation());
    if (!screen)
        screen = m_panel->mainScreen();
    if (!screen)
        return;
    const QPointF origin = placedOrigin(screen->visibleFrame, savedRelativePosition(m_defaults));
    setPanelFrame(QRectF(origin, kPanelSize));
}

void PracticeHubWindowController::dock(
    const QRectF &overlayFrame, std::optional<QRectF> visible, const PracticeUnit::HubPlace &place)
{
    if (!m_panel)
        return;
    if (!visible) {
        if (auto s = m_panel->windowScreen())
            visible = s->visibleFrame;
        else if (auto m = m_panel->mainScreen())
            visible = m->visibleFrame;
    }
    PracticeUnit::HubPlace p = place;
    p.height = std::clamp(p.height, 1.0, panelHeight);
    setPanelFrame(PracticeUnit::hubFrame(overlayFrame, p, panelWidth, visible));
}

double PracticeHubWindowController::neededHeight() const
{
    return m_panel ? std::clamp(m_panel->neededHeight(), 0.0, panelHeight) : panelHeight;
}

void PracticeHubWindowController::setPanelFrame(const QRectF &frame)
{
    m_moves.setFrame(*m_panel, frame);
}

void PracticeHubWindowController::panelDidMove()
{
    if (m_panel)
        m_moves.panelDidMove(*m_panel);
}

} // namespace fingora
