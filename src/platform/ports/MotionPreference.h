#pragma once
// The user's desktop-wide wish for less motion on screen.

#include "runtime/Subscription.h"

#include <functional>

namespace fingora {

class MotionPreference {
public:
    virtual ~MotionPreference() = default;
    // True while the user has asked the desktop to reduce motion; false when it cannot tell.
    virtual bool reduceMotion() const = 0;
    // Called when the setting may have changed.
    virtual Subscription onChange(std::function<void()> handler) = 0;
};

} // namespace fingora
