#include "ui/kit/Animator.h"

#include <algorithm>

namespace fingora {

Animator::Animator(double value, FrameClock *clock)
    : m_clock(clock)
    , m_value(value)
    , m_to(value)
{ }

Animator::~Animator()
{
    if (m_handle)
        m_clock->cancel(m_handle);
}

void Animator::jumpTo(double value)
{
    if (m_handle) {
        m_clock->cancel(m_handle);
        m_handle = 0;
    }
    const bool changed = value != m_value;
    m_value = m_to = value;
    if (changed && m_onChange)
        m_onChange();
}

void Animator::animateTo(double target, const Motion &motion, bool reduceMotion, double delay)
{
    if (reduceMotion || motion.duration <= 0) {
        jumpTo(target);
        return;
    }
    if (target == m_to && m_handle)
        return;
    // Already resting there: frames would only repeat the same value to every listener.
    if (!m_handle && target == m_value) {
        m_to = target;
        return;
    }
    m_from = m_value;
    m_to = target;
    m_motion = motion;
    m_start = m_clock->now() + std::max(0.0, delay);
    if (!m_handle)
        m_handle = m_clock->add([this](double now) { return tick(now); });
}

bool Animator::tick(double now)
{
    const double t = now - m_start;
    const bool settled = m_motion.isSettled(t);
    m_value = settled ? m_to : m_from + (m_to - m_from) * m_motion.progress(t);
    // Off the clock before the listener hears of the end: a motion it starts from there (a fade
    // out whose end fades back in) takes a tick of its own instead of dying with this one.
    if (settled)
        m_handle = 0;
    if (m_onChange)
        m_onChange();
    return !settled;
}

} // namespace fingora
