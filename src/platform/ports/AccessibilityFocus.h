#pragma once
// The focused element of other applications, through the accessibility service.

#include "runtime/Subscription.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace fingora {

// What the accessibility service says of the element focused in an application.
enum class FocusedField {
    plain, // an element that is not a password field, or none focused
    password, // a password field
    noTree, // the service answers, but the application shows it no elements at all
    unreachable, // the service does not answer: a password field cannot be ruled out
    unknown, // no element is known to hold the focus, or where it is now cannot be told
};

class AccessibilityFocus {
public:
    virtual ~AccessibilityFocus() = default;
    // Watches focus changes inside process `pid` (any process's with 0); `changed` runs on the
    // main thread after each.
    // None when the watch cannot be set up (the service is unreachable). Main thread.
    virtual std::optional<Subscription> observeFocus(
        std::int64_t pid, std::function<void()> changed)
        = 0;
    // What the element focused in process `pid` (any process's, when none is given) is now,
    // read from the application itself rather than from the focus changes it reported (those
    // may still be on their way). Talks to other programs with short time-outs; never call it
    // on the main thread. A process without elements of its own whose focus is not found
    // elsewhere either is noTree.
    virtual FocusedField focusedField(std::optional<std::int64_t> pid) = 0;
};

} // namespace fingora
