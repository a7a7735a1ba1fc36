#pragma once
// The Dock-icon and menu-bar settings: applied at launch as stored, then followed, keeping at
// least one of the two on while the program runs (switching one off while the other is off
// switches it straight back on). Where there is no Dock the tray icon is the only way back in:
// it stays on whatever the Dock setting says, a stored off included.

#include "runtime/Published.h"
#include "runtime/Scheduler.h"

#include <memory>

namespace fingora {

class SystemVisibility {
public:
    // What the two settings switch, and the settings' save.
    class Effects {
    public:
        virtual ~Effects() = default;
        // Whether the desktop has a Dock whose icon can be shown or hidden.
        virtual bool hasDock() const = 0;
        // Shows or hides the Dock icon (true: regular activation policy); asked only with a Dock.
        virtual void setShowsDockIcon(bool shown) = 0;
        // Shows or hides the status item.
        virtual void setStatusItemVisible(bool visible) = 0;
        virtual void saveSettingsDebounced() = 0;
    };

    explicit SystemVisibility(Scheduler &scheduler);
    SystemVisibility(const SystemVisibility &) = delete;
    SystemVisibility &operator=(const SystemVisibility &) = delete;

    // Both settings and `effects` must outlive this object.
    void setup(Published<bool> &showInDock, Published<bool> &showInMenuBar, Effects &effects);

private:
    // `apply` (none: nothing to switch) shows or hides what the setting is for.
    void follow(Published<bool> &setting, Published<bool> &other, void (Effects::*apply)(bool),
        bool aloneWithoutDock);
    void switchBackOn(Published<bool> &setting);

    Scheduler &m_scheduler;
    Effects *m_effects = nullptr;
    SubscriptionBag m_observers;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
