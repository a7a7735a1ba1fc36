#include "ui/hub/CountUpNumber.h"

#include <cmath>

namespace fingora {

CountUpNumber::CountUpNumber(
    Scheduler &scheduler, double duration, const QFont &font, QWidget *parent)
    : HubLabel(parent)
    , m_scheduler(scheduler)
    , m_duration(duration)
    , m_timer(scheduler)
{
    setTextFont(font);
    HubLabel::setText(QStringLiteral("0"));
}

qint64 CountUpNumber::valueAt(qint64 target, double t, double duration)
{
    // Nothing below 1 is counted: the figure stays 0.
    if (target < 1)
        return 0;
    const double x = duration > 0 ? std::min(std::max(t / duration, 0.0), 1.0) : 1.0;
    return static_cast<qint64>(std::llround(double(target) * (1 - std::pow(1 - x, 3))));
}

void CountUpNumber::setTarget(qint64 target)
{
    if (target == m_target)
        return;
    m_target = target;
    if (isVisible())
        start();
}

void CountUpNumber::showEvent(QShowEvent *event)
{
    HubLabel::showEvent(event);
    start();
}

void CountUpNumber::hideEvent(QHideEvent *event)
{
    HubLabel::hideEvent(event);
    m_timer.stop();
}

void CountUpNumber::start()
{
    m_timer.stop();
    setShown(0);
    if (m_target < 1)
        return;
    m_startedAt = m_scheduler.uptime();
    m_timer.start(0.02, [this] { tick(); });
}

void CountUpNumber::tick()
{
    const double t = m_scheduler.uptime() - m_startedAt;
    setShown(valueAt(m_target, t, m_duration));
    if (t >= m_duration)
        m_timer.stop();
}

void CountUpNumber::setShown(qint64 value)
{
    m_shown = value;
    HubLabel::setText(QString::number(value));
}

} // namespace fingora
