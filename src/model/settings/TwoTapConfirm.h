#pragma once
// A reset button that asks inline: the first tap arms it, a second tap within 3 s confirms and
// runs the action, and an armed button falls back to idle 3 s after the tap that armed it. Each
// arming starts a new generation, so the fallback of an earlier arming never ends a later one.
// Main thread.

#include "runtime/Scheduler.h"

#include <functional>
#include <memory>

namespace fingora {

class TwoTapConfirm {
public:
    static constexpr double revertSeconds = 3.0;

    explicit TwoTapConfirm(Scheduler &scheduler);
    TwoTapConfirm(const TwoTapConfirm &) = delete;
    TwoTapConfirm &operator=(const TwoTapConfirm &) = delete;

    bool confirming() const { return m_confirming; }
    // Arms, or confirms and runs `action`.
    void tap(const std::function<void()> &action);
    // Told every change of `confirming` (to redraw).
    std::function<void()> onChange;

private:
    void setConfirming(bool confirming);

    Scheduler &m_scheduler;
    bool m_confirming = false;
    int m_generation = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
