#pragma once
// The applications running on the desktop that the user can switch to: those with a window the
// task bar lists, once each, in the window manager's order. Main thread.

#include "platform/ports/RunningApplication.h"

#include <vector>

namespace fingora {

class RunningApplicationList {
public:
    virtual ~RunningApplicationList() = default;
    virtual std::vector<RunningApplication> runningApplications() = 0;
};

} // namespace fingora
