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
    KeyInputGap keyInputGap() const override
    {
        ++checks;
        return inputMonitoring ? KeyInputGap::none : missingKeyInput;
    }
    bool accessibilityTrusted() const override
    {
        ++checks;
        return accessibility;
    }

    bool accessibilityAnswered() const override { return answered; }

    bool inputMonitoring = false;
    // What is missing while `inputMonitoring` is false.
    KeyInputGap missingKeyInput = KeyInputGap::noXInput;
    bool accessibility = false;
    // The Accessibility check has answered (a desktop's first one may still be out).
    bool answered = true;
    mutable int checks = 0;
};

} // namespace fingora
