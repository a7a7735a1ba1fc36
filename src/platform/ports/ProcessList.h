#pragma once
// The programs running now that the system has an application id for (others are left out).
// Read on the main thread; cheap enough to poll every 2 s.

#include "platform/ports/RunningApplication.h"

#include <vector>

namespace fingora {

class ProcessList {
public:
    virtual ~ProcessList() = default;
    virtual std::vector<RunningApplication> runningApplications() const = 0;
};

} // namespace fingora
