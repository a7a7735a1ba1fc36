#pragma once
// Asking the desktop for the two permissions, and showing where the user grants them. Neither
// reports the outcome: the permission checks are polled for that. Main thread.

#include <QString>

namespace fingora {

class PermissionRequests {
public:
    virtual ~PermissionRequests() = default;
    virtual void requestInputMonitoring() = 0;
    virtual void requestAccessibility() = 0;
    // Opens the desktop's settings page named by the anchor ("Privacy_ListenEvent",
    // "Privacy_Accessibility"); false when the desktop has no such page.
    virtual bool openSettingsPane(const QString &anchor) = 0;
};

} // namespace fingora
