#include "ui/overlay/DisplayModeHost.h"

#include "model/app/AppState.h"
#include "model/hands/HomeRowCoach.h"
#include "model/keymodel/PerformanceProfile.h"
#include "model/overlay/OverlayContentLayout.h"
#include "model/overlay/OverlaySettings.h"
#include "ui/kit/FrameClock.h"
#include "ui/renderer/DisplayModeWidgets.h"

#include <QCoreApplication>
#include <QTimer>

namespace fingora {

DisplayModeHost::DisplayModeHost(
    AppState &state, const KeyboardLayoutSource &layout, Scheduler &scheduler, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_layout(layout)
    , m_modes(new DisplayModeWidget(scheduler, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_refreshTimer.setParent(this);
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(0);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] {
        if (m_refreshPending)
            refresh();
    });
    m_startupFadeSeen = m_state.overlaySettings().hasCompletedStartupAnimation;
    m_opacity.jumpTo(m_state.overlaySettings().overlayOpacity());
    m_opacity.setOnChange([this] { scheduleRefresh(true); });
    m_subscriptions += m_state.objectWillChange.connect([this] { scheduleRefresh(); });
    // Every key changes the live keys alone: the settings and the engines are read again only
    // when they change.
    m_subscriptions += m_state.live.objectWillChange.connect([this] { scheduleRefresh(true); });
    // The hands follow the key each exercise expects next, and the coach's cues.
    if (m_state.practice)
        m_subscriptions += m_state.practice->objectWillChange.connect([this] { scheduleRefresh(); });
    for (Signal<> *engine : {&m_state.adaptive.objectWillChange, &m_state.fixedText.objectWillChange})
        m_subscriptions += engine->connect([this] { scheduleRefresh(); });
    // Of a game only its expected and wrong keys: the rest changes on every frame.
    for (WordGame *game : std::initializer_list<WordGame *> {&m_state.arcade, &m_state.sushi}) {
        m_subscriptions += game->nextKey.subscribe([this](const auto &) { scheduleRefresh(); });
        m_subscriptions += game->wrongKey.subscribe([this](const auto &) { scheduleRefresh(); });
    }
    if (HomeRowCoach *coach = HomeRowCoach::shared())
        m_subscriptions += coach->objectWillChange.connect([this] { scheduleRefresh(); });
    refresh();
}

QWidget *DisplayModeHost::current() const
{
    return m_modes;
}

QSize DisplayModeHost::sizeHint() const
{
    return current()->sizeHint();
}

void DisplayModeHost::scheduleRefresh(bool liveOnly)
{
    if (!liveOnly)
        m_readWhole = true;
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    // Published values are stored after their change signal: read them on the next turn.
    m_refreshTimer.start();
}

void DisplayModeHost::refresh()
{
    m_refreshPending = false;
    m_refreshTimer.stop();
    const DisplayMode mode = OverlayContentLayout::shownMode(
        m_state.overlaySettings().currentMode.get(), m_state.showSettingsPanel());
    if (m_modes->mode() != mode)
        m_modes->setMode(mode);
    if (m_readWhole) {
        m_readWhole = false;
        ++m_inputsRead;
        m_input = DisplayModeInput::from(m_state, m_layout);
    } else {
        m_input.live = DisplayModeInput::liveValues(m_state.live);
    }
    DisplayModeInput input = m_input;
    const double opacity = input.settings.overlayOpacity;
    if (!m_startupFadeSeen && m_state.overlaySettings().hasCompletedStartupAnimation) {
        m_startupFadeSeen = true;
        m_opacity.animateTo(opacity, Motion::easeInOut(OverlaySettings::startupFadeDuration),
            PerformanceProfile::shared().reduceMotion()());
    } else if (!m_opacity.isAnimating() || m_opacity.target() != opacity) {
        m_opacity.jumpTo(opacity);
    }
    input.settings.overlayOpacity = m_opacity.value();
    m_modes->setInput(input);
    m_modes->setGeometry(rect());
    // A layout only for a new size: the overlay answers one by evaluating itself again, and
    // every key passes through here.
    if (const QSize hint = sizeHint(); hint != m_laidOut) {
        m_laidOut = hint;
        updateGeometry();
    }
}

void DisplayModeHost::showNow()
{
    // Asked before the key's own change starts anything moving: the clock runs (or sleeps
    // between steps of what still moves) while keys typed fast are on their way.
    const bool framesUnderWay = FrameClock::shared().isRunning();
    if (m_refreshPending)
        refresh();
    // The window's repaint waits in the event queue behind whatever else is queued; sent now,
    // it paints and flushes only what is dirty so far. While keys were still moving, the next
    // frame comes now instead and paints it with them: typing fast, a key costs no paint and
    // flush of its own beside the frames. Typing slowly, the key is painted alone.
    QWidget *top = window();
    if (!top->isVisible())
        return;
    if (framesUnderWay)
        FrameClock::shared().runFrameNow();
    QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
}

void DisplayModeHost::resizeEvent(QResizeEvent *)
{
    m_modes->setGeometry(rect());
}

} // namespace fingora
