#include "model/app/SystemVisibility.h"

namespace fingora {

SystemVisibility::SystemVisibility(Scheduler &scheduler)
    : m_scheduler(scheduler)
{ }

void SystemVisibility::setup(
    Published<bool> &showInDock, Published<bool> &showInMenuBar, Effects &effects)
{
    m_effects = &effects;
    const bool noDock = !effects.hasDock();
    if (!noDock)
        effects.setShowsDockIcon(showInDock());
    effects.setStatusItemVisible(showInMenuBar() || noDock);
    if (noDock && !showInMenuBar())
        switchBackOn(showInMenuBar);
    follow(showInDock, showInMenuBar, noDock ? nullptr : &Effects::setShowsDockIcon, false);
    follow(showInMenuBar, showInDock, &Effects::setStatusItemVisible, noDock);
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
    void (Effects::*apply)(bool), bool aloneWithoutDock)
{
    m_observers
        += setting.subscribe([this, &setting, &other, apply, aloneWithoutDock](const bool &on) {
               if (!on && (!other() || aloneWithoutDock)) {
                   switchBackOn(setting);
                   return;
               }
               if (apply)
                   (m_effects->*apply)(on);
               m_effects->saveSettingsDebounced();
           });
}

} // namespace fingora
