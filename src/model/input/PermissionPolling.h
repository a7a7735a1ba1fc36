#pragma once
// Notices that the user granted the permissions: while one is missing, the permission flags are
// re-read every 1.5 s; the poll ends on the first tick that finds both granted and starts again
// whenever the program becomes active with one still missing. Main thread.

#include "runtime/Scheduler.h"

#include <functional>

namespace fingora {

class PermissionPolling {
public:
    // `refresh` re-reads both flags; `allGranted` says whether both are granted now.
    PermissionPolling(
        Scheduler &mainQueue, std::function<void()> refresh, std::function<bool()> allGranted);

    // Starts the poll unless it runs already.
    void startPermissionPolling();
    // The program became active: the flags are read at once, and the poll starts when one is
    // still missing.
    void appBecameActive();
    bool isPolling() const { return m_timer.isActive(); }

private:
    void tick();

    std::function<void()> m_refresh;
    std::function<bool()> m_allGranted;
    RepeatingTimer m_timer;
};

} // namespace fingora
