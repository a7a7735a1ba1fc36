#pragma once
// Whether some program holds the keyboard for secret entry: the screen is locked or a password
// prompt holds the keyboard. Both reads are cheap (the backend keeps the answer up to date) and
// are polled on the main thread.

#include "platform/ports/RunningApplication.h"

#include <optional>

namespace fingora {

class SecureEventInput {
public:
    virtual ~SecureEventInput() = default;
    virtual bool isSecureEventInputEnabled() const = 0;
    // The program that holds it, when one is known.
    virtual std::optional<RunningApplication> secureInputHolder() const = 0;
};

} // namespace fingora
