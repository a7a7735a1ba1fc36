#include "model/input/AppPermission.h"

namespace fingora::AppPermissions {

bool keysFromInputDevices()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

QString descriptionKey(AppPermission permission)
{
    if (permission == AppPermission::accessibility)
        return QStringLiteral("perm.accessibility.desc");
    return keysFromInputDevices() ? QStringLiteral("perm.inputMonitoring.wayland.desc")
                                  : QStringLiteral("perm.inputMonitoring.desc");
}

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
