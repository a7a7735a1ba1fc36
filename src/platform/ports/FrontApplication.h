#pragma once
// Which application the user is working in, and when that changes. Main thread.

#include "platform/ports/RunningApplication.h"
#include "runtime/Subscription.h"

#include <functional>
#include <optional>

namespace fingora {

class FrontApplication {
public:
    virtual ~FrontApplication() = default;
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;
    // Called on the main thread each time an application (or another window of it) becomes
    // active, with that application; none when no application is active.
    [[nodiscard]] virtual Subscription onActivated(
        std::function<void(const std::optional<RunningApplication> &)> handler)
        = 0;
};

} // namespace fingora
