#pragma once
// The focused element of other applications, through the accessibility service.

#include "model/core/Subscription.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace fingora {

class AccessibilityFocus {
public:
    virtual ~AccessibilityFocus() = default;
    // Watches focus changes inside process `pid`; `changed` runs on the main thread after each.
    // None when the watch cannot be set up (the service is unreachable). Main thread.
    virtual std::optional<Subscription> observeFocus(
        std::int64_t pid, std::function<void()> changed)
        = 0;
    // Whether the element focused in process `pid` (any process's, when none is given) is a
    // password field. Talks to other programs with short time-outs; never call it on the main
    // thread. An unreadable answer is false.
    virtual bool focusedElementIsSecure(std::optional<std::int64_t> pid) = 0;
};

} // namespace fingora
