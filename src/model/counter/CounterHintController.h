#pragma once
// After the speed counter is snoozed or switched off from its menu, a hint near the bottom of
// the screen holding the pointer says how to get it back: it fades in, stays for a while and
// fades out. A show that comes while it fades out takes the window over; the fade's end then
// leaves it alone. Main thread.

#include "model/counter/CounterHintSurface.h"
#include "runtime/Scheduler.h"

#include <functional>
#include <memory>

namespace fingora {

class CounterHintController {
public:
    static constexpr double fadeDuration = 0.18;
    static constexpr double bottomGap = 64;

    using SurfaceFactory = std::function<std::unique_ptr<CounterHintSurface>()>;

    CounterHintController(Scheduler &scheduler, SurfaceFactory makeSurface);
    ~CounterHintController();
    CounterHintController(const CounterHintController &) = delete;
    CounterHintController &operator=(const CounterHintController &) = delete;

    void show(const QString &message, double duration);
    void hide();

    CounterHintSurface *panel() const { return m_panel.get(); }
    int fadeToken() const { return m_fadeToken; }

private:
    void place(QSizeF size);

    Scheduler &m_scheduler;
    SurfaceFactory m_makeSurface;
    std::unique_ptr<CounterHintSurface> m_panel;
    WorkItem m_dismissWork;
    int m_fadeToken = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
