#pragma once
// The reduce-motion setting as a test sets it.

#include "platform/ports/MotionPreference.h"
#include "runtime/Signal.h"

#include <atomic>

namespace fingora {

class FakeMotionPreference : public MotionPreference {
public:
    bool reduceMotion() const override { return reduce; }
    Subscription onChange(std::function<void()> handler) override
    {
        return changed.connect(std::move(handler));
    }
    void setReduceMotion(bool value)
    {
        reduce = value;
        changed.send();
    }

    std::atomic<bool> reduce {false};
    Signal<> changed;
};

} // namespace fingora
