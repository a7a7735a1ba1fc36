#include "runtime/Scheduler.h"

#include <utility>

namespace fingora {

struct WorkItem::State {
    Scheduler *scheduler = nullptr;
    std::function<void()> action;
    Scheduler::TimerId timer = 0;
    bool pending = false;
};

WorkItem::WorkItem(Scheduler &scheduler, std::function<void()> action)
    : m_state(std::make_shared<State>())
{
    m_state->scheduler = &scheduler;
    m_state->action = std::move(action);
}

WorkItem::WorkItem(WorkItem &&other) noexcept : m_state(std::move(other.m_state)) {}

WorkItem &WorkItem::operator=(WorkItem &&other) noexcept
{
    if (this != &other) {
        cancel();
        m_state = std::move(other.m_state);
    }
    return *this;
}

WorkItem::~WorkItem()
{
    cancel();
}

void WorkItem::schedule(double seconds)
{
    if (!m_state)
        return;
    cancel();
    std::weak_ptr<State> weak = m_state;
    m_state->pending = true;
    m_state->timer = m_state->scheduler->startTimer(seconds, [weak] {
        auto state = weak.lock();
        if (!state || !state->pending)
            return;
        state->pending = false;
        state->timer = 0;
        auto action = state->action; // the action may destroy or re-arm this item
        if (action)
            action();
    });
}

void WorkItem::setAction(std::function<void()> action)
{
    if (m_state)
        m_state->action = std::move(action);
}

void WorkItem::cancel()
{
    if (!m_state || !m_state->pending)
        return;
    m_state->pending = false;
    m_state->scheduler->stopTimer(std::exchange(m_state->timer, 0));
}

bool WorkItem::isPending() const
{
    return m_state && m_state->pending;
}

struct RepeatingTimer::State {
    Scheduler *scheduler = nullptr;
    WorkItem item;
    double interval = 0;
    std::function<void()> tick;
};

RepeatingTimer::RepeatingTimer(Scheduler &scheduler) : m_state(std::make_shared<State>())
{
    m_state->scheduler = &scheduler;
}

RepeatingTimer::~RepeatingTimer()
{
    stop();
}

void RepeatingTimer::start(double interval, std::function<void()> tick)
{
    if (!m_state)
        return;
    m_state->interval = interval;
    m_state->tick = std::move(tick);
    std::weak_ptr<State> weak = m_state;
    m_state->item = WorkItem(*m_state->scheduler, [weak] {
        auto state = weak.lock();
        if (!state)
            return;
        state->item.schedule(state->interval); // re-armed first so the tick may stop it
        auto tickFn = state->tick;
        if (tickFn)
            tickFn();
    });
    m_state->item.schedule(interval);
}

void RepeatingTimer::stop()
{
    if (m_state)
        m_state->item.cancel();
}

bool RepeatingTimer::isActive() const
{
    return m_state && m_state->item.isPending();
}

double RepeatingTimer::interval() const
{
    return m_state ? m_state->interval : 0;
}

} // namespace fingora
