#pragma once
// Running programs as a test lists them.

#include "platform/ports/ProcessList.h"

namespace fingora {

class FakeProcessList : public ProcessList {
public:
    std::vector<RunningApplication> runningApplications() const override { return applications; }
    std::vector<RunningApplication> applications;
};

} // namespace fingora
