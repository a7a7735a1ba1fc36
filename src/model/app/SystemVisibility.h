#pragma once
// The Dock-icon and menu-bar settings: applied at launch as stored, then followed, keeping at
// least one of the two on while the program runs (switching one off while the other is off
// switches it straight back on). Where there is no Dock the tray icon is the only way back in:
// it stays on whatever the Dock setting says, a stored off included.

#include "model/core/Published.h"
#include "model/core/Scheduler.h"

#include <functional>
#include <memory>

namespace fingora {

class SystemVisibility {
public:
    struct Effects {
        // Shows or hides the Dock icon (true: regular activation policy); none where the
        // desktop has no Dock.
        std::function<void(bool)> setShowsDockIcon;
        // Shows or hides the status item.
        std::function<void(bool)> setStatusItemVisible;
        std::function<void()> saveSettingsDebounced;
    };

    explicit SystemVisibility(Scheduler &scheduler);
    SystemVisibility(const SystemVisibility &) = delete;
    SystemVisibility &operator=(const SystemVisibility &) = delete;

    // Both settings must outlive this object.
    void setup(Published<bool> &showInDock, Published<bool> &showInMenuBar, Effects effects);

private:
    void follow(Published<bool> &setting, Published<bool> &other, std::function<void(bool)> apply,
        bool aloneWithoutDock);
    void switchBackOn(Published<bool> &setting);

    Scheduler &m_scheduler;
    Effects m_effects;
    SubscriptionBag m_observers;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
