#pragma once
// Delayed main-queue steps of a practice engine (clearing a flash, the next line) that hold the
// engine weakly: once the owner is destroyed its pending steps do nothing. The steps are not
// cancellable one by one; an engine that must void its pending next-line step compares a
// generation count it captured when scheduling.

#include "runtime/Scheduler.h"

#include <functional>
#include <memory>

namespace fingora {

class EngineDelays {
public:
    explicit EngineDelays(Scheduler &scheduler)
        : m_scheduler(scheduler)
    { }
    EngineDelays(const EngineDelays &) = delete;
    EngineDelays &operator=(const EngineDelays &) = delete;

    void after(double seconds, std::function<void()> step)
    {
        std::weak_ptr<const int> alive = m_alive;
        m_scheduler.startTimer(seconds, [alive, step = std::move(step)] {
            if (alive.lock())
                step();
        });
    }

    Scheduler &scheduler() const { return m_scheduler; }
    Date now() const { return m_scheduler.now(); }

private:
    Scheduler &m_scheduler;
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

} // namespace fingora
