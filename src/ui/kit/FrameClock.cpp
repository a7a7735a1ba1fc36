#include "ui/kit/FrameClock.h"

#include <QElapsedTimer>

namespace fingora {

FrameClock &FrameClock::shared()
{
    static FrameClock *clock = new FrameClock();
    return *clock;
}

FrameClock::FrameClock(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(16);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FrameClock::advanceFrame);
}

double FrameClock::now() const
{
    if (m_source)
        return m_source();
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return double(timer.nsecsElapsed()) / 1e9;
}

void FrameClock::setTimeSource(std::function<double()> source)
{
    m_source = std::move(source);
}

int FrameClock::add(std::function<bool(double)> tick)
{
    const int handle = m_next++;
    m_ticks.emplace(handle, std::move(tick));
    if (!m_timer.isActive())
        m_timer.start();
    return handle;
}

void FrameClock::cancel(int handle)
{
    m_ticks.erase(handle);
    if (m_ticks.empty())
        m_timer.stop();
}

void FrameClock::advanceFrame()
{
    const double t = now();
    // A tick may add or cancel others: iterate over a snapshot of the handles.
    std::vector<int> handles;
    for (const auto &[h, _] : m_ticks)
        handles.push_back(h);
    for (int h : handles) {
        auto it = m_ticks.find(h);
        if (it == m_ticks.end())
            continue;
        if (!it->second(t))
            m_ticks.erase(h);
    }
    if (m_ticks.empty())
        m_timer.stop();
}

} // namespace fingora
