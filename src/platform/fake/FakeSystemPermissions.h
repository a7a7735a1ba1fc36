#pragma once
// Permissions as a test grants them; counts the checks so a test can see that nothing asked.

#include "platform/ports/SystemPermissions.h"

namespace fingora {

class FakeSystemPermissions : public SystemPermissions {
public:
    bool inputMonitoringGranted() const override
    {
        ++checks;
        return inputMonitoring;
    }
    bool accessibilityTrusted() const override
    {
        ++checks;
        return accessibility;
    }

    bool inputMonitoring = false;
    bool accessibility = false;
    mutable int checks = 0;
};

} // namespace fingora
