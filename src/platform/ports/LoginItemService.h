#pragma once
// Whether the program opens when the user logs in, as the desktop records it.

#include <QString>

#include <optional>

namespace fingora {

class LoginItemService {
public:
    virtual ~LoginItemService() = default;
    // True when the desktop will open the program at login.
    virtual bool isEnabled() const = 0;
    // Each gives the reason it failed, or none when it succeeded.
    virtual std::optional<QString> registerLoginItem() = 0;
    virtual std::optional<QString> unregisterLoginItem() = 0;
};

} // namespace fingora
