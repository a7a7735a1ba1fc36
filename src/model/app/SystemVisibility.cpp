#include "model/app/SystemVisibility.h"

namespace fingora {

SystemVisibility::SystemVisibility(Scheduler &scheduler)
    : m_scheduler(scheduler)
{ }

void SystemVisibility::setup(
    Published<bool> &showInDock, Published<bool> &showInMenuBar, Effects effects)
{
    m_effects = std::move(effects);
    if (m_effects.setShowsDockIcon)
        m_effects.setShowsDockIcon(showInDock());
    const bool noDock = !m_effects.setShowsDockIcon;
    if (m_effects.setStatusItemVisible)
        m_effects.setStatusItemVisible(showInMenuBar() || noDock);
    if (noDock && !showInMenuBar())
        switchBackOn(showInMenuBar);
    follow(showInDock, showInMenuBar, m_effects.setShowsDockIcon, false);
    follow(showInMenuBar, showInDock, m_effects.setStatusItemVisible, noDock);
}

void SystemVisibility::switchBackOn(Published<bool> &setting)
{
    // Once the refused value has been stored; that assignment comes through the observer
    // again, applies and saves.
    std::weak_ptr<int> alive = m_alive;
    m_scheduler.post([alive, &setting] {
        if (alive.lock())
            setting = true;
    });
}

void SystemVisibility::follow(Published<bool> &setting, Published<bool> &other,
    std::function<void(bool)> apply, bool aloneWithoutDock)
{
    m_observers += setting.subscribe([this, &setting, &other, apply, aloneWithoutDock](const bool &on) {
        if (!on && (!other() || aloneWithoutDock)) {
            switchBackOn(setting);
            return;
        }
        if (apply)
            apply(on);
        if (m_effects.saveSettingsDebounced)
            m_effects.saveSettingsDebounced();
    });
}

} // namespace fingora
