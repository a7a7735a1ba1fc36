#include "model/app/LoginItemSwitch.h"

#include "platform/ports/LoginItemService.h"
#include "runtime/Log.h"

namespace fingora {

LoginItemSwitch::LoginItemSwitch(LoginItemService &service, Scheduler &scheduler)
    : m_service(service)
    , m_scheduler(scheduler)
{
    m_showRealState = WorkItem(m_scheduler, [this] {
        if (m_setting && (*m_setting)() != m_service.isEnabled())
            *m_setting = m_service.isEnabled();
    });
}

void LoginItemSwitch::setup(
    Published<bool> &launchAtLogin, std::function<void()> saveSettingsDebounced)
{
    m_setting = &launchAtLogin;
    m_save = std::move(saveSettingsDebounced);
    applyLoginItem(launchAtLogin());
    m_observer = launchAtLogin.subscribe([this](const bool &wanted) {
        applyLoginItem(wanted);
        if (m_save)
            m_save();
    });
}

bool LoginItemSwitch::applyLoginItem(bool wanted)
{
    const bool enabled = m_service.isEnabled();
    std::optional<QString> error;
    if (wanted && !enabled)
        error = m_service.registerLoginItem();
    else if (!wanted && enabled)
        error = m_service.unregisterLoginItem();
    if (!error)
        return true;
    consoleLine(QStringLiteral("⚠️ Kunne ikke endre 'åpne ved innlogging': ") + *error);
    failed.send(*error);
    // The new value is stored only after its observers ran, so the correction waits a turn.
    if (m_setting)
        m_showRealState.schedule(0);
    return false;
}

} // namespace fingora
