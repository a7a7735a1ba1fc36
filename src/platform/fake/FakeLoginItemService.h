#pragma once
// A login-item service a test can make refuse changes.

#include "platform/ports/LoginItemService.h"

namespace fingora {

class FakeLoginItemService : public LoginItemService {
public:
    bool isEnabled() const override { return enabled; }
    std::optional<QString> registerLoginItem() override
    {
        ++registerCalls;
        if (refuseWith)
            return refuseWith;
        enabled = true;
        return std::nullopt;
    }
    std::optional<QString> unregisterLoginItem() override
    {
        ++unregisterCalls;
        if (refuseWith)
            return refuseWith;
        enabled = false;
        return std::nullopt;
    }

    bool enabled = false;
    std::optional<QString> refuseWith;
    int registerCalls = 0;
    int unregisterCalls = 0;
};

} // namespace fingora
