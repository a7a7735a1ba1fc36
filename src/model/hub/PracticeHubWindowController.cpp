#include "model/hub/PracticeHubWindowController.h"

#include "model/app/AppState.h"
#include "model/input/KeyboardListener.h"
#include "platform/ports/SettingsStore.h"

#include <cmath>

namespace fingora {

namespace {

constexpr QSizeF kPanelSize {
    PracticeHubWindowController::panelWidth, PracticeHubWindowController::panelHeight};
// Own frames older than this many requests are no longer awaited.
constexpr std::size_t kOwnFramesKept = 8;

bool sameFrame(const QRectF &a, const QRectF &b)
{
    // The window system rounds to whole device pixels.
    return std::abs(a.x() - b.x()) < 1 && std::abs(a.y() - b.y()) < 1
        && std::abs(a.width() - b.width()) < 1 && std::abs(a.height() - b.height()) < 1;
}

} // namespace

PracticeHubWindowController::PracticeHubWindowController(
    AppState &appState, Scheduler &scheduler, PanelFactory makePanel)
    : m_appState(appState)
    , m_scheduler(scheduler)
    , m_defaults(appState.defaults())
    , m_makePanel(std::move(makePanel))
    , m_loop(scheduler)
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
        m_phaseSubscription = phase.publisher().sink([onMain](const Phase &p) {
            const bool playing = p == Phase::playing;
            onMain([playing](PracticeHubWindowController &c) {
                if (playing)
                    c.startLoop();
                else
                    c.stopLoop();
            });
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
}

// --- Placing, docking and the saved position ---

std::optional<QPointF> PracticeHubWindowController::savedRelativePosition(
    const SettingsStore &store)
{
    const auto array = store.arrayValue(relPosKey);
    if (!array || array->size() != 2)
        return std::nullopt;
    double v[2];
    for (int i = 0; i < 2; ++i) {
        const auto kind = storeKindOf(array->at(i));
        if (kind != StoreKind::Integer && kind != StoreKind::Double)
            return std::nullopt;
        v[i] = array->at(i).toDouble();
        if (!std::isfinite(v[i]))
            return std::nullopt;
    }
    return QPointF(v[0], v[1]);
}

QPointF PracticeHubWindowController::clampedOrigin(QPointF o, const QRectF &visible)
{
    double x = std::max(o.x(), visible.left());
    x = std::min(x, visible.right() - panelWidth);
    // NS: bottom is the smaller y.
    double y = std::max(o.y(), visible.top());
    y = std::min(y, visible.bottom() - panelHeight);
    return {x, y};
}

QPointF PracticeHubWindowController::placedOrigin(
    const QRectF &visible, std::optional<QPointF> relPos)
{
    // In NS a QRectF's top() is the bottom edge and bottom() the top edge.
    QPointF o;
    if (relPos && visible.width() > panelWidth && visible.height() > panelHeight) {
        o = QPointF(visible.left() + relPos->x() * (visible.width() - panelWidth),
            visible.top() + relPos->y() * (visible.height() - panelHeight));
    } else {
        o = QPointF(
            visible.center().x() - panelWidth / 2, visible.bottom() - panelHeight - topInset);
    }
    return clampedOrigin(o, visible);
}

void PracticeHubWindowController::place()
{
    if (!m_panel)
        return;
    const QPointF mouse = m_panel->mouseLocation();
    std::optional<HubScreen> screen;
    for (const HubScreen &s : m_panel->screens()) {
        if (s.frame.contains(mouse)) {
            screen = s;
            break;
        }
    }
    if (!screen)
        screen = m_panel->mainScreen();
    if (!screen)
        return;
    const QPointF origin = placedOrigin(screen->visibleFrame, savedRelativePosition(m_defaults));
    setPanelFrame(QRectF(origin, kPanelSize));
}

void PracticeHubWindowController::dock(const QRectF &overlayFrame, std::optional<QRectF> visible)
{
    if (!m_panel)
        return;
    QPointF origin(overlayFrame.center().x() - panelWidth / 2, overlayFrame.bottom() + dockGap);
    if (!visible) {
        if (auto s = m_panel->windowScreen())
            visible = s->visibleFrame;
        else if (auto m = m_panel->mainScreen())
            visible = m->visibleFrame;
    }
    if (visible)
        origin = clampedOrigin(origin, *visible);
    setPanelFrame(QRectF(origin, kPanelSize));
}

void PracticeHubWindowController::setPanelFrame(const QRectF &frame)
{
    m_ownFrames.push_back(frame);
    if (m_ownFrames.size() > kOwnFramesKept)
        m_ownFrames.erase(m_ownFrames.begin());
    m_isProgrammaticMove = true;
    m_panel->setFrame(frame);
    m_isProgrammaticMove = false;
}

void PracticeHubWindowController::panelDidMove()
{
    if (m_isProgrammaticMove || !m_panel)
        return;
    // A late report of a move of our own, and of the ones before it, is no user's move.
    const QRectF now = m_panel->frame();
    for (auto it = m_ownFrames.begin(); it != m_ownFrames.end(); ++it) {
        if (sameFrame(*it, now)) {
            m_ownFrames.erase(m_ownFrames.begin(), it + 1);
            return;
        }
    }
    saveRelativePosition();
}

void PracticeHubWindowController::saveRelativePosition()
{
    if (!m_panel)
        return;
    const QRectF f = m_panel->frame();
    std::optional<HubScreen> screen;
    for (const HubScreen &s : m_panel->screens()) {
        if (s.frame.contains(f.center())) {
            screen = s;
            break;
        }
    }
    if (!screen)
        screen = m_panel->windowScreen();
    if (!screen)
        return;
    const QRectF v = screen->visibleFrame;
    if (!(f.width() < v.width() && f.height() < v.height()))
        return;
    const double relX = std::clamp((f.left() - v.left()) / (v.width() - f.width()), 0.0, 1.0);
    const double relY = std::clamp((f.top() - v.top()) / (v.height() - f.height()), 0.0, 1.0);
    m_defaults.setObject(relPosKey, QVariantList {relX, relY});
}

} // namespace fingora
