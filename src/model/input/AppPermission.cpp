#include "model/input/AppPermission.h"

namespace fingora::AppPermissions {

QString descriptionKey(AppPermission permission, KeyInputGap gap)
{
    if (permission == AppPermission::accessibility)
        return QStringLiteral("perm.accessibility.desc");
    switch (gap) {
    case KeyInputGap::none:
        break;
    case KeyInputGap::noXInput:
        return QStringLiteral("perm.inputMonitoring.desc");
    case KeyInputGap::noKeyDevice:
        return QStringLiteral("perm.inputMonitoring.wayland.desc");
    case KeyInputGap::noLoginManager:
        return QStringLiteral("perm.inputMonitoring.noLoginManager.desc");
    case KeyInputGap::noLoginSession:
        return QStringLiteral("perm.inputMonitoring.noLoginSession.desc");
    case KeyInputGap::noSeat:
        return QStringLiteral("perm.inputMonitoring.noSeat.desc");
    case KeyInputGap::keyStreamRefused:
        return QStringLiteral("perm.inputMonitoring.keyStreamRefused.desc");
    }
    return keysFromInputDevices() ? QStringLiteral("perm.inputMonitoring.wayland.desc")
                                  : QStringLiteral("perm.inputMonitoring.desc");
}

QStringList howToKeys(KeyInputGap gap)
{
    switch (gap) {
    case KeyInputGap::none:
    case KeyInputGap::noXInput:
        return {};
    case KeyInputGap::noKeyDevice:
        return {
            QStringLiteral("permPrimer.how.wayland.1"), QStringLiteral("permPrimer.how.wayland.2")};
    case KeyInputGap::noLoginManager:
        return {QStringLiteral("permPrimer.how.noLoginManager.1"),
            QStringLiteral("permPrimer.how.noLoginManager.2")};
    case KeyInputGap::noLoginSession:
        return {QStringLiteral("permPrimer.how.noLoginSession.1"),
            QStringLiteral("permPrimer.how.noLoginSession.2")};
    case KeyInputGap::noSeat:
        return {
            QStringLiteral("permPrimer.how.noSeat.1"), QStringLiteral("permPrimer.how.noSeat.2")};
    case KeyInputGap::keyStreamRefused:
        return {QStringLiteral("permPrimer.how.keyStreamRefused.1"),
            QStringLiteral("permPrimer.how.keyStreamRefused.2")};
    }
    return {};
}

QString gapKey(KeyInputGap gap)
{
    switch (gap) {
    case KeyInputGap::none:
        return {};
    case KeyInputGap::noXInput:
        return QStringLiteral("keyInput.gap.noXInput");
    case KeyInputGap::noKeyDevice:
        return QStringLiteral("keyInput.gap.noKeyDevice");
    case KeyInputGap::noLoginManager:
        return QStringLiteral("keyInput.gap.noLoginManager");
    case KeyInputGap::noLoginSession:
        return QStringLiteral("keyInput.gap.noLoginSession");
    case KeyInputGap::noSeat:
        return QStringLiteral("keyInput.gap.noSeat");
    case KeyInputGap::keyStreamRefused:
        return QStringLiteral("keyInput.gap.keyStreamRefused");
    }
    return {};
}

QString gapConsoleText(KeyInputGap gap)
{
    switch (gap) {
    case KeyInputGap::none:
        return {};
    case KeyInputGap::noXInput:
        return QStringLiteral("X-serveren har ikke XInput 2.2");
    case KeyInputGap::noKeyDevice:
        return QStringLiteral("ingen tastatur på dette setet kan leses (krever gruppen «input»)");
    case KeyInputGap::noLoginManager:
        return QStringLiteral("ingen innloggingstjeneste (logind) svarer på systembussen");
    case KeyInputGap::noLoginSession:
        return QStringLiteral("logind kjenner ingen lokal innloggingsøkt for Fingora");
    case KeyInputGap::noSeat:
        return QStringLiteral("innloggingsøkten sitter ved intet sete (fjerninnlogging), "
                              "ingen tastatur er dens eget");
    case KeyInputGap::keyStreamRefused:
        return QStringLiteral("tastestrømmen betjenes av en annen bruker enn deg eller root");
    }
    return {};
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
