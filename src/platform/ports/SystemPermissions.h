#pragma once
// The two permissions the program needs: watching keys system-wide (Input Monitoring) and reading
// other applications' fields (Accessibility). Both checks only look; neither asks the user.

#include "platform/ports/KeyInputGap.h"

namespace fingora {

class SystemPermissions {
public:
    virtual ~SystemPermissions() = default;
    // Keys and clicks of every application can be watched.
    virtual bool inputMonitoringGranted() const = 0;
    // Why they cannot be, when they cannot.
    virtual KeyInputGap keyInputGap() const
    {
        return inputMonitoringGranted() ? KeyInputGap::none : KeyInputGap::noXInput;
    }
    // Other applications' focused fields and windows can be read.
    virtual bool accessibilityTrusted() const = 0;
    // Whether the Accessibility check has had its answer: until then `accessibilityTrusted`
    // says false for want of one, not because the permission is missing.
    virtual bool accessibilityAnswered() const { return true; }
};

} // namespace fingora
