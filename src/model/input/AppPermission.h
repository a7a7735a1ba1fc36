#pragma once
// The two permissions the program needs: watching input everywhere (Input Monitoring) and
// reading other applications' fields (Accessibility); how each is asked for and where the user
// grants it.

#include "platform/ports/KeyInputGap.h"
#include "platform/ports/PermissionRequests.h"
#include "runtime/Scheduler.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace fingora {

enum class AppPermission { inputMonitoring, accessibility };

namespace AppPermissions {

inline constexpr std::array<AppPermission, 2> allCases
    = {AppPermission::inputMonitoring, AppPermission::accessibility};

// The text key of the permission's description, for the session's way of granting it, or,
// for key input that cannot be read, for what is missing.
QString descriptionKey(AppPermission permission, KeyInputGap gap = KeyInputGap::none);
// The text keys of the first two steps that give key input where `gap` is what is missing;
// empty where they are the usual ones of the grant button.
QStringList howToKeys(KeyInputGap gap);
// The short text key of what is missing ("no login session"), for the overlay's banner;
// empty for none.
QString gapKey(KeyInputGap gap);
// What is missing, for the console.
QString gapConsoleText(KeyInputGap gap);

// "Privacy_ListenEvent" or "Privacy_Accessibility".
QString settingsAnchor(AppPermission permission);
// Asks the desktop for the permission and, 0.7 s later, opens its settings page (also when it
// was granted already); `settingsOpened` is told when a settings page did open then.
void requestFromSystem(AppPermission permission, PermissionRequests &desktop, Scheduler &mainQueue,
    std::function<void()> settingsOpened = {});
// Opens the permission's settings page, where the desktop has one; false when none opened.
bool openSystemSettings(AppPermission permission, PermissionRequests &desktop);

} // namespace AppPermissions

} // namespace fingora
