#include "runtime/QtScheduler.h"

#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace fingora {

QtScheduler::QtScheduler() = default;

QtScheduler::~QtScheduler()
{
    for (const Pending &p : std::as_const(m_timers))
        m_context.killTimer(p.loopId);
}

Date QtScheduler::now() const
{
    using namespace std::chrono;
    const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return Date::fromSecondsSince1970(static_cast<double>(us) / 1e6);
}

double QtScheduler::uptime() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

void QtScheduler::post(std::function<void()> fn)
{
    QMetaObject::invokeMethod(&m_context, std::move(fn), Qt::QueuedConnection);
}

Scheduler::TimerId QtScheduler::startTimer(double seconds, std::function<void()> fn)
{
    const TimerId id = m_nextId++;
    const double ms = std::max(0.0, std::ceil(seconds * 1000.0));
    const int loopId
        = m_context.startTimer(static_cast<int>(std::min(ms, 2.0e9)), Qt::PreciseTimer);
    if (loopId == 0)
        return id; // no event loop on this thread: it never runs, as a stopped timer
    m_timers.insert(id, Pending {loopId, std::move(fn)});
    m_byLoopId.insert(loopId, id);
    return id;
}

void QtScheduler::stopTimer(TimerId id)
{
    const auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    m_context.killTimer(it->loopId);
    m_byLoopId.remove(it->loopId);
    m_timers.erase(it);
}

void QtScheduler::fire(int loopId)
{
    // One shot: gone before it runs, so the action may start or stop any timer, itself too.
    m_context.killTimer(loopId);
    const auto id = m_byLoopId.find(loopId);
    if (id == m_byLoopId.end())
        return;
    const auto it = m_timers.find(*id);
    m_byLoopId.erase(id);
    if (it == m_timers.end())
        return;
    const std::function<void()> fn = std::move(it->fn);
    m_timers.erase(it);
    if (fn)
        fn();
}

void QtScheduler::Context::timerEvent(QTimerEvent *event)
{
    m_owner.fire(event->timerId());
}

} // namespace fingora
