#include "ui/kit/PanelFade.h"

#include "platform/ports/PanelWindowSystem.h"
#include "ui/kit/FrameClock.h"
#include "ui/kit/Motion.h"

#include <QWidget>

namespace fingora {

PanelFade::PanelFade(PanelWindowSystem &windows)
    : m_windows(windows)
{ }

PanelFade::~PanelFade()
{
    cancel();
}

void PanelFade::cancel()
{
    if (m_tween)
        FrameClock::shared().cancel(std::exchange(m_tween, 0));
}

void PanelFade::apply(double opacity)
{
    m_opacity = opacity;
    if (m_window)
        m_windows.setOpacity(m_window->winId(), opacity);
}

void PanelFade::set(double opacity)
{
    cancel();
    apply(opacity);
}

void PanelFade::animate(double to, double duration, std::function<void()> done)
{
    cancel();
    FrameClock &clock = FrameClock::shared();
    const double from = m_opacity;
    const double start = clock.now();
    const Motion curve = Motion::easeOut(duration);
    std::weak_ptr<int> alive = m_alive;
    m_tween = clock.add([this, alive, from, to, start, duration, curve, done](double now) {
        if (!alive.lock())
            return false;
        const double elapsed = now - start;
        if (elapsed < duration) {
            apply(from + (to - from) * curve.progress(elapsed));
            return true;
        }
        apply(to);
        m_tween = 0;
        if (done)
            done();
        return false;
    });
}

} // namespace fingora
