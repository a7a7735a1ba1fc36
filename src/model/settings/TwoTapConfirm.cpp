#include "model/settings/TwoTapConfirm.h"

namespace fingora {

TwoTapConfirm::TwoTapConfirm(Scheduler &scheduler)
    : m_scheduler(scheduler)
{ }

void TwoTapConfirm::tap(const std::function<void()> &action)
{
    if (m_confirming) {
        setConfirming(false);
        if (action)
            action();
        return;
    }
    setConfirming(true);
    const int generation = ++m_generation;
    std::weak_ptr<int> alive = m_alive;
    m_scheduler.startTimer(revertSeconds, [this, alive, generation] {
        if (alive.lock() && m_generation == generation)
            setConfirming(false);
    });
}

void TwoTapConfirm::setConfirming(bool confirming)
{
    if (m_confirming == confirming)
        return;
    m_confirming = confirming;
    if (onChange)
        onChange();
}

} // namespace fingora
