#include "ui/settings/SettingsContext.h"

#include "model/app/NotificationCenter.h"

namespace fingora {

void SettingsContext::post(const QString &name) const
{
    notifications.post(name);
}

} // namespace fingora
