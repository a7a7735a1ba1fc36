#pragma once
// The programs running now that the system has an application id for (others are left out).
// Read by one thread at a time, at most every 2 s while keys that need it come.

#include "platform/ports/RunningApplication.h"

#include <vector>

namespace fingora {

class ProcessList {
public:
    virtual ~ProcessList() = default;
    virtual std::vector<RunningApplication> runningApplications() const = 0;
};

} // namespace fingora
