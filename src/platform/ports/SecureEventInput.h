#pragma once
// Whether some program holds the keyboard for secret entry: the screen is locked or a password
// prompt holds the keyboard. Both reads are cheap (the backend keeps the answer up to date) and
// are made on the main thread: when told of a change, or by a poll where the backend cannot tell.

#include "platform/ports/RunningApplication.h"
#include "runtime/Subscription.h"

#include <functional>
#include <optional>

namespace fingora {

class SecureEventInput {
public:
    virtual ~SecureEventInput() = default;
    virtual bool isSecureEventInputEnabled() const = 0;
    // The program that holds it, when one is known.
    virtual std::optional<RunningApplication> secureInputHolder() const = 0;
    // Whether it is held because the screen is locked (no program to name then).
    virtual bool isScreenLocked() const { return false; }
    // False while the backend still waits for its first answers (other programs are asked at
    // start); the reads above may then say "off" for a lock that holds.
    virtual bool isStateKnown() const { return true; }
    // Runs `changed` on the main thread as soon as an answer above may have changed, so a lock
    // needs no poll to be seen. An empty subscription when the backend can only be polled.
    virtual Subscription onChange(std::function<void()> changed)
    {
        (void)changed;
        return {};
    }
    // The key source connected anew (the display may have gone and come back): what began
    // meanwhile without a word is asked for.
    virtual void keySourceRestarted() { }
};

} // namespace fingora
