#pragma once
// The running applications as a test lists them.

#include "platform/ports/RunningApplicationList.h"

namespace fingora {

class FakeRunningApplicationList : public RunningApplicationList {
public:
    std::vector<RunningApplication> runningApplications() override { return running; }
    std::vector<RunningApplication> running;
};

} // namespace fingora
