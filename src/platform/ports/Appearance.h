#pragma once
// The desktop's light or dark appearance.

#include "runtime/Subscription.h"

#include <functional>

namespace fingora {

class Appearance {
public:
    virtual ~Appearance() = default;
    // True exactly when the desktop prefers a dark appearance; false when it cannot tell.
    virtual bool systemIsDark() const = 0;
    // Called on the main thread when the desktop's appearance changes.
    virtual Subscription onChange(std::function<void()> handler) = 0;
};

} // namespace fingora
