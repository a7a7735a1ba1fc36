#pragma once
// One animated number (a key's "lit" amount, a face offset, a fade) driven by the shared frame
// clock: set a target with a motion and read the current value while painting. It asks for a
// repaint on every frame it moves and leaves the clock as soon as it comes to rest.

#include "ui/kit/FrameClock.h"
#include "ui/kit/Motion.h"

#include <functional>

namespace fingora {

class Animator {
public:
    explicit Animator(double value = 0, FrameClock *clock = &FrameClock::shared());
    ~Animator();
    Animator(const Animator &) = delete;
    Animator &operator=(const Animator &) = delete;

    // Moves toward `target` with `motion` (immediately when reduced motion is asked for or the
    // motion has no duration), starting `delay` seconds from now.
    void animateTo(double target, const Motion &motion, bool reduceMotion = false, double delay = 0);
    void jumpTo(double value);
    double value() const { return m_value; }
    double target() const { return m_to; }
    bool isAnimating() const { return m_handle != 0; }
    // Called on every frame the value changes.
    void setOnChange(std::function<void()> f) { m_onChange = std::move(f); }

private:
    bool tick(double now);

    FrameClock *m_clock;
    double m_value;
    double m_from = 0;
    double m_to = 0;
    double m_start = 0;
    Motion m_motion;
    int m_handle = 0;
    std::function<void()> m_onChange;
};

} // namespace fingora
