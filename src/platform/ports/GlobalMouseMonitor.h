#pragma once
// Mouse presses and scrolls that other applications get, seen without taking them away: what
// the field tracker needs to place the keyboard round the place the user clicked into.

#include "runtime/Subscription.h"

#include <QPointF>

#include <cstdint>
#include <functional>
#include <optional>

namespace fingora {

struct GlobalMouseEvent {
    enum class Type { leftMouseDown, rightMouseDown, scrollWheel };
    Type type = Type::leftMouseDown;
    QPointF locationAX; // where the pointer was
    std::uint32_t windowNumber = 0; // the window under the pointer; 0 when unknown
    double deltaX = 0; // scroll distance
    double deltaY = 0;
    bool hasPreciseDeltas = false; // a touchpad's pixel deltas rather than wheel steps
};

class GlobalMouseMonitor {
public:
    virtual ~GlobalMouseMonitor() = default;
    // Calls `handler` on the main thread for every press of the left or right button and every
    // scroll, except those on this program's own windows. None when the events cannot be had.
    // Main thread.
    virtual std::optional<Subscription> monitor(
        std::function<void(const GlobalMouseEvent &)> handler)
        = 0;
};

} // namespace fingora
