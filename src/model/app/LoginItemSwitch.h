#pragma once
// Keeps the "open at login" setting and the desktop's login item in step: the setting's value
// is applied at once and on every change. When the desktop refuses a change, the failure is
// reported and the setting goes back to what the desktop really does, so the switch never
// shows a state that is not in effect.

#include "runtime/Published.h"
#include "runtime/Scheduler.h"
#include "runtime/Signal.h"

#include <QString>

#include <functional>
#include <memory>

namespace fingora {

class LoginItemService;

class LoginItemSwitch {
public:
    LoginItemSwitch(LoginItemService &service, Scheduler &scheduler);
    LoginItemSwitch(const LoginItemSwitch &) = delete;
    LoginItemSwitch &operator=(const LoginItemSwitch &) = delete;

    // Applies `launchAtLogin` now and follows its later changes, each followed by
    // `saveSettingsDebounced`. Both must outlive this object.
    void setup(Published<bool> &launchAtLogin, std::function<void()> saveSettingsDebounced);

    // Registers or unregisters the program when the desktop's state differs from `wanted`;
    // false when the desktop refused.
    bool applyLoginItem(bool wanted);

    // Sent with the reason whenever a change was refused.
    Signal<QString> failed;

private:
    LoginItemService &m_service;
    Scheduler &m_scheduler;
    Published<bool> *m_setting = nullptr;
    std::function<void()> m_save;
    Subscription m_observer;
    WorkItem m_showRealState;
};

} // namespace fingora
