#include "model/core/QtScheduler.h"

#include <QTimer>

#include <cmath>

namespace fingora {

QtScheduler::QtScheduler() = default;

QtScheduler::~QtScheduler()
{
    for (QTimer *timer : std::as_const(m_timers))
        delete timer;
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
    auto *timer = new QTimer;
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, &m_context, [this, id, fn = std::move(fn)] {
        if (QTimer *t = m_timers.take(id))
            t->deleteLater();
        fn();
    });
    m_timers.insert(id, timer);
    const double ms = std::max(0.0, std::ceil(seconds * 1000.0));
    timer->start(static_cast<int>(std::min(ms, 2.0e9)));
    return id;
}

void QtScheduler::stopTimer(TimerId id)
{
    if (QTimer *t = m_timers.take(id)) {
        t->stop();
        t->deleteLater();
    }
}

} // namespace fingora
