#include "model/counter/CounterHintController.h"

namespace fingora {

CounterHintController::CounterHintController(Scheduler &scheduler, SurfaceFactory makeSurface)
    : m_scheduler(scheduler)
    , m_makeSurface(std::move(makeSurface))
    , m_dismissWork(scheduler, {})
{
    std::weak_ptr<int> alive = m_alive;
    m_dismissWork.setAction([this, alive] {
        if (alive.lock())
            hide();
    });
}

CounterHintController::~CounterHintController() = default;

void CounterHintController::show(const QString &message, double duration)
{
    if (!m_panel && m_makeSurface)
        m_panel = m_makeSurface();
    if (!m_panel)
        return;
    place(m_panel->setMessage(message));
    ++m_fadeToken;
    if (!m_panel->isVisible()) {
        m_panel->setAlpha(0);
        m_panel->orderFront();
    }
    m_panel->animateAlpha(1, fadeDuration, {});
    m_dismissWork.schedule(duration);
}

void CounterHintController::hide()
{
    if (!m_panel || !m_panel->isVisible())
        return;
    const int token = ++m_fadeToken;
    std::weak_ptr<int> alive = m_alive;
    m_panel->animateAlpha(0, fadeDuration, [this, alive, token] {
        if (!alive.lock() || m_fadeToken != token)
            return;
        m_panel->orderOut();
        m_panel->setAlpha(1);
    });
}

void CounterHintController::place(QSizeF size)
{
    std::optional<HubScreen> screen
        = firstScreenHolding(m_panel->screens(), m_panel->mouseLocation());
    if (!screen)
        screen = m_panel->mainScreen();
    if (!screen)
        return;
    const QRectF v = screen->visibleFrame;
    // NS: a QRectF's top() is the bottom edge.
    m_panel->setFrame(QRectF(QPointF(v.center().x() - size.width() / 2, v.top() + bottomGap), size));
}

} // namespace fingora
