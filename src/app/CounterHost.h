#pragma once
// The speed counter in the running program: its window controller, made the first time the
// counter is to show, its hint, made on the first hint, and its snooze with the snooze's end,
// behind the interface the other features use. It follows its switch, stands clear of the
// keyboard and the hub, gives way to the tour, and goes to the screen being typed on. Main
// thread.

#include "model/counter/SpeedCounter.h"
#include "runtime/Scheduler.h"
#include "runtime/Subscription.h"

#include <memory>

namespace fingora {

class AppState;
class CounterHintController;
class CounterWindowController;
class NotificationCenter;
class OverlayControl;
class OverlayFieldTracker;
class PanelWindowSystem;
class PracticeHub;

class CounterHost final : public SpeedCounter {
public:
    // Everything passed in must outlive this object; `placement` tells the screen typed on.
    CounterHost(AppState &state, Scheduler &scheduler, PanelWindowSystem &windows,
        NotificationCenter &center, const OverlayControl &overlay, const PracticeHub &hub,
        const OverlayFieldTracker &placement);
    ~CounterHost() override;

    void refresh() override;
    void keepClear() override;
    void snooze(int minutes) override;
    void cancelSnooze() override;
    void showHiddenHint() override;
    void moveToFocusedFieldScreen() override;

    // Refreshes whenever the counter's switch changes, from the next turn on (again with each
    // new overlay window).
    void followSwitch();
    // At launch: a snooze still running keeps the counter away until its stored end.
    void restoreSnooze();
    // Arms the end of a running snooze.
    void scheduleSnoozeExpiry();

    CounterWindowController *controller() const { return m_counter.get(); }
    CounterHintController *hint() const { return m_hint.get(); }
    // The windows go before the objects they were given.
    void release();

private:
    AppState &m_state;
    Scheduler &m_scheduler;
    PanelWindowSystem &m_windows;
    NotificationCenter &m_center;
    const OverlayControl &m_overlay;
    const PracticeHub &m_hub;
    const OverlayFieldTracker &m_placement;
    std::unique_ptr<CounterWindowController> m_counter;
    std::unique_ptr<CounterHintController> m_hint;
    WorkItem m_snoozeExpiry;
    Subscription m_switch;
    SubscriptionBag m_observers;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
