#pragma once
// Secure keyboard input is on: another program holds it (a password prompt, the locked screen)
// or the focused field is a password field. While one is present no key is shown or counted.
// A lock of the locked screen names no application: the screen is locked, whatever is in front.

#include <QString>

#include <optional>

namespace fingora {

struct SecureInputLock {
    enum class Source { system, field };

    Source source = Source::system;
    std::optional<QString> appName;
    bool screenLocked = false;

    bool operator==(const SecureInputLock &) const = default;
};

} // namespace fingora
