#include "ui/kit/FrameClock.h"

#include <QCoreApplication>

#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>

namespace fingora {

FrameClock &FrameClock::shared()
{
    static FrameClock *clock = new FrameClock();
    return *clock;
}

FrameClock::FrameClock(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(int(frameSeconds * 1000));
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
    pace(now());
    return handle;
}

void FrameClock::cancel(int handle)
{
    m_ticks.erase(handle);
    m_deferred.erase(handle);
    if (m_ticks.empty())
        m_timer.stop();
    else
        pace(now());
}

void FrameClock::deferUntil(int handle, double time)
{
    if (!m_ticks.contains(handle))
        return;
    const double t = now();
    if (time <= t)
        m_deferred.erase(handle);
    else
        m_deferred[handle] = time;
    pace(t);
}

double FrameClock::nextFrameTime() const
{
    const double next = now() + frameSeconds;
    if (m_ticks.empty() || m_deferred.size() < m_ticks.size())
        return next;
    double first = m_deferred.begin()->second;
    for (const auto &[_, due] : m_deferred)
        first = std::min(first, due);
    return std::max(next, first);
}

void FrameClock::pace(double now)
{
    if (m_ticks.empty())
        return;
    double first = now + frameSeconds;
    if (m_deferred.size() == m_ticks.size()) {
        first = m_deferred.begin()->second;
        for (const auto &[_, due] : m_deferred)
            first = std::min(first, due);
    }
    const int ms = int(std::max(frameSeconds, first - now) * 1000);
    // A timer kept at its interval keeps its cadence; only a new interval starts it again.
    if (!m_timer.isActive() || m_timer.interval() != ms)
        m_timer.start(ms);
}

bool FrameClock::isFrameDue() const
{
    return m_timer.isActive() && m_deferred.size() < m_ticks.size();
}

bool FrameClock::runFrameNow()
{
    if (m_inFrame || !isFrameDue())
        return false;
    advanceFrame();
    if (isFrameDue())
        m_timer.start(int(frameSeconds * 1000));
    return true;
}

void FrameClock::repaint(QWidget *widget, const QRegion &region)
{
    if (!m_inFrame) {
        widget->update(region);
        return;
    }
    // A hidden widget paints nothing, as with update().
    if (!widget->isVisible() || !widget->updatesEnabled())
        return;
    const QRegion own = region & widget->rect();
    if (own.isEmpty())
        return;
    // Marked on the widget itself, not as a region of its window: on X a region of the window
    // did not always reach the widgets inside the tour's scroll area, which then kept pieces of
    // their last frames.
    widget->update(own);
    QWidget *window = widget->window();
    if (std::find(m_repaints.begin(), m_repaints.end(), window) == m_repaints.end())
        m_repaints.emplace_back(window);
}

void FrameClock::advanceFrame()
{
    const double t = now();
    m_lastFrame = t;
    m_inFrame = true;
    // A tick may add or cancel others: iterate over a snapshot of the handles.
    std::vector<int> handles;
    for (const auto &[h, _] : m_ticks)
        handles.push_back(h);
    for (int h : handles) {
        auto it = m_ticks.find(h);
        if (it == m_ticks.end())
            continue;
        // A timer wakes a little late or early; a tick due within this frame runs in it.
        if (const auto due = m_deferred.find(h);
            due != m_deferred.end() && due->second > t + frameSeconds / 4)
            continue;
        m_deferred.erase(h);
        if (!it->second(t)) {
            m_ticks.erase(h);
            m_deferred.erase(h);
        }
    }
    m_inFrame = false;
    // Every tick is done: each window paints and flushes what they changed, once.
    auto repaints = std::move(m_repaints);
    m_repaints.clear();
    for (const QPointer<QWidget> &window : repaints) {
        if (window)
            QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    }
    if (m_ticks.empty())
        m_timer.stop();
    else
        pace(t);
}

} // namespace fingora
