#pragma once
// The ring that lights round the keycaps when the key labels change: on at once (easing in over
// 0.1 s), off 0.35 s later (easing out over 0.45 s). A second request inside that window is
// switched off by the first request's step; the steps are never cancelled or re-armed.

#include "runtime/Published.h"
#include "runtime/Scheduler.h"

#include <memory>

namespace fingora {

class KeycapsPulse {
public:
    static constexpr double litDuration = 0.35;
    static constexpr double easeInDuration = 0.1;
    static constexpr double easeOutDuration = 0.45;

    explicit KeycapsPulse(Scheduler &scheduler)
        : m_scheduler(scheduler)
    { }

    // Whether the ring is lit (the view animates toward it).
    Published<bool> sourcePulse {false};

    void pulse()
    {
        sourcePulse = true;
        std::weak_ptr<int> alive = m_alive;
        m_scheduler.startTimer(litDuration, [this, alive] {
            if (alive.lock())
                sourcePulse = false;
        });
    }

private:
    Scheduler &m_scheduler;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
