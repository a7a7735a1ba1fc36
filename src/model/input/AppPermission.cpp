#include "model/input/AppPermission.h"

namespace fingora::AppPermissions {

QString settingsAnchor(AppPermission permission)
{
    switch (permission) {
    case AppPermission::inputMonitoring:
        return QStringLiteral("Privacy_ListenEvent");
    case AppPermission::accessibility:
        return QStringLiteral("Privacy_Accessibility");
    }
    return {};
}

void requestFromSystem(AppPermission permission, PermissionRequests &desktop, Scheduler &mainQueue,
    std::function<void()> settingsOpened)
{
    if (permission == AppPermission::accessibility)
        desktop.requestAccessibility();
    else
        desktop.requestInputMonitoring();
    PermissionRequests *target = &desktop;
    mainQueue.startTimer(0.7, [permission, target, settingsOpened = std::move(settingsOpened)] {
        if (openSystemSettings(permission, *target) && settingsOpened)
            settingsOpened();
    });
}

bool openSystemSettings(AppPermission permission, PermissionRequests &desktop)
{
    return desktop.openSettingsPane(settingsAnchor(permission));
}

} // namespace fingora::AppPermissions
