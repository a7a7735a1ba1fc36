#include "ui/kit/OpacityTween.h"

#include "ui/kit/FrameClock.h"
#include "ui/kit/Motion.h"

#include <utility>

namespace fingora {

OpacityTween::OpacityTween(std::function<void(double)> apply)
    : m_apply(std::move(apply))
{ }

OpacityTween::~OpacityTween()
{
    cancel();
}

void OpacityTween::cancel()
{
    if (m_handle)
        FrameClock::shared().cancel(std::exchange(m_handle, 0));
}

void OpacityTween::animate(double from, double to, double duration, std::function<void()> done)
{
    cancel();
    FrameClock &clock = FrameClock::shared();
    const double start = clock.now();
    const Motion curve = Motion::easeOut(duration);
    std::weak_ptr<int> alive = m_alive;
    m_handle = clock.add([this, alive, from, to, start, duration, curve, done](double now) {
        if (!alive.lock())
            return false;
        const double elapsed = now - start;
        if (elapsed < duration) {
            m_apply(from + (to - from) * curve.progress(elapsed));
            return true;
        }
        m_apply(to);
        m_handle = 0;
        if (done)
            done();
        return false;
    });
}

} // namespace fingora
