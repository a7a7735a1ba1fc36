#include "model/counter/CounterWindowController.h"

#include "model/app/AppState.h"
#include "model/counter/CounterSettings.h"
#include "platform/ports/SettingsStore.h"

#include <cmath>

namespace fingora {

CounterWindowController::CounterWindowController(
    AppState &appState, Scheduler &scheduler, PanelFactory makePanel)
    : m_appState(appState)
    , m_scheduler(scheduler)
    , m_defaults(appState.defaults())
    , m_makePanel(std::move(makePanel))
    , m_moves(appState.defaults(), relPosKey)
{ }

CounterWindowController::~CounterWindowController()
{
    m_refitSubscriptions.clear();
    if (m_panel) {
        m_panel->didMove = nullptr;
        m_panel->contentSizeChanged = nullptr;
    }
}

void CounterWindowController::buildPanel()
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
    m_panel->contentSizeChanged = [this, alive] {
        if (alive.lock())
            refitToContent();
    };
    // The card lays itself out for a new value after the value is stored, which is after these
    // hear of it: the refit waits for the next turn of the main queue.
    const auto later = [this](const auto &) { scheduleRefit(); };
    AppState &s = m_appState;
    m_refitSubscriptions
        += s.counterSettings().counterCollapsed.publisher().removeDuplicates().sink(later);
    m_refitSubscriptions
        += s.counterSettings().counterTab.publisher().removeDuplicates().sink(later);
    m_refitSubscriptions += s.typingTest.phase.publisher().removeDuplicates().sink(later);
    m_refitSubscriptions += s.counterMenuOpen.publisher().removeDuplicates().sink(later);
}

void CounterWindowController::scheduleRefit()
{
    std::weak_ptr<int> alive = m_alive;
    m_scheduler.post([this, alive] {
        if (alive.lock())
            refitToContent();
    });
}

void CounterWindowController::show()
{
    if (!m_panel)
        buildPanel();
    if (!m_panel)
        return;
    place(m_panel->windowScreen());
    m_panel->orderFront();
}

void CounterWindowController::hide()
{
    if (m_panel)
        m_panel->orderOut();
}

void CounterWindowController::ensureOn(const HubScreen &screen)
{
    if (!m_panel || !m_panel->isVisible())
        return;
    // A display is known by its frame in the screen list.
    const std::optional<HubScreen> current = m_panel->windowScreen();
    if (current && current->frame == screen.frame)
        return;
    place(screen);
}

QPointF CounterWindowController::placedOrigin(
    const QRectF &visible, QSizeF size, std::optional<QPointF> relPos)
{
    std::optional<QPointF> o;
    if (relPos)
        o = PanelPosition::originAt(*relPos, size, visible);
    if (!o)
        o = QPointF(visible.right() - size.width() - cornerInset, visible.top() + cornerInset);
    return PanelPosition::clamped(*o, size, visible);
}

void CounterWindowController::place(std::optional<HubScreen> screen)
{
    if (!m_panel)
        return;
    if (!screen)
        screen = m_panel->mainScreen();
    if (!screen)
        return;
    const QSizeF size = m_panel->fittingSize();
    const QPointF origin
        = placedOrigin(screen->visibleFrame, size, PanelPosition::saved(m_defaults, relPosKey));
    m_topRight = QPointF(origin.x() + size.width(), origin.y() + size.height());
    setPanelFrame(QRectF(
        PanelPosition::clearOf(origin, size, screen->visibleFrame, m_keepClear, clearance), size));
}

void CounterWindowController::keepClearOf(std::vector<QRectF> areas)
{
    if (areas == m_keepClear)
        return;
    m_keepClear = std::move(areas);
    if (m_panel && m_panel->isVisible())
        refitToContent();
}

void CounterWindowController::refitToContent()
{
    if (!m_panel)
        return;
    const QRectF f = m_panel->frame();
    const QSizeF size = m_panel->fittingSize();
    // The top-right corner stays; the panel grows or shrinks to the left and downwards (NS:
    // a QRectF's bottom() is its top edge).
    const QPointF corner = m_topRight.value_or(QPointF(f.right(), f.bottom()));
    QPointF origin(corner.x() - size.width(), corner.y() - size.height());
    std::optional<HubScreen> screen = m_panel->windowScreen();
    if (!screen)
        screen = m_panel->mainScreen();
    if (screen) {
        origin = PanelPosition::clamped(origin, size, screen->visibleFrame);
        origin = PanelPosition::clearOf(origin, size, screen->visibleFrame, m_keepClear, clearance);
    }
    setPanelFrame(QRectF(origin, size));
}

void CounterWindowController::setPanelFrame(const QRectF &frame)
{
    m_ownFrame = frame;
    m_moves.setFrame(*m_panel, frame);
}

void CounterWindowController::panelDidMove()
{
    if (!m_panel || !m_moves.panelDidMove(*m_panel))
        return;
    // The window system may report our own last frame more than once; only a frame we did not
    // set is where the user put the panel.
    const QRectF f = m_panel->frame();
    if (std::abs(f.right() - m_ownFrame.right()) >= 0.5 || std::abs(f.bottom() - m_ownFrame.bottom()) >= 0.5)
        m_topRight = QPointF(f.right(), f.bottom());
}

} // namespace fingora
