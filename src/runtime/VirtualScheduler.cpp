#include "runtime/VirtualScheduler.h"

namespace fingora {

VirtualScheduler::VirtualScheduler(Date start) : m_start(start), m_now(start) {}

Date VirtualScheduler::now() const
{
    std::lock_guard lock(m_mutex);
    return m_now + m_wallOffset;
}

void VirtualScheduler::stall(double seconds)
{
    std::lock_guard lock(m_mutex);
    m_now = m_now + std::max(0.0, seconds);
}

void VirtualScheduler::stepWallClock(double seconds)
{
    std::lock_guard lock(m_mutex);
    m_wallOffset += seconds;
}

double VirtualScheduler::uptime() const
{
    std::lock_guard lock(m_mutex);
    return m_now - m_start;
}

void VirtualScheduler::post(std::function<void()> fn)
{
    std::lock_guard lock(m_mutex);
    const auto key = std::make_pair(m_now.secondsSince1970, m_seq++);
    m_queue.emplace(key, std::make_pair(TimerId{0}, std::move(fn)));
}

Scheduler::TimerId VirtualScheduler::startTimer(double seconds, std::function<void()> fn)
{
    std::lock_guard lock(m_mutex);
    const TimerId id = m_nextId++;
    const auto key = std::make_pair(m_now.secondsSince1970 + std::max(0.0, seconds), m_seq++);
    m_queue.emplace(key, std::make_pair(id, std::move(fn)));
    m_byId.emplace(id, key);
    return id;
}

void VirtualScheduler::stopTimer(TimerId id)
{
    std::lock_guard lock(m_mutex);
    auto it = m_byId.find(id);
    if (it == m_byId.end())
        return;
    m_queue.erase(it->second);
    m_byId.erase(it);
}

void VirtualScheduler::advance(double seconds)
{
    Date target;
    {
        std::lock_guard lock(m_mutex);
        target = m_now + seconds;
    }
    advanceTo(target);
}

void VirtualScheduler::advanceTo(Date when)
{
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard lock(m_mutex);
            auto it = m_queue.begin();
            if (it == m_queue.end() || it->first.first > when.secondsSince1970)
                break;
            if (it->first.first > m_now.secondsSince1970)
                m_now = Date::fromSecondsSince1970(it->first.first);
            fn = std::move(it->second.second);
            if (it->second.first != 0)
                m_byId.erase(it->second.first);
            m_queue.erase(it);
        }
        fn();
    }
    std::lock_guard lock(m_mutex);
    if (when > m_now)
        m_now = when;
}

std::size_t VirtualScheduler::pendingCount() const
{
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

} // namespace fingora
