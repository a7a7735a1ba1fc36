#pragma once
// Running programs as a test lists them.

#include "platform/ports/ProcessList.h"

namespace fingora {

class FakeProcessList : public ProcessList {
public:
    std::vector<RunningApplication> runningApplications() const override
    {
        ++listings;
        return applications;
    }
    std::vector<RunningApplication> applications;
    mutable int listings = 0;
};

} // namespace fingora
