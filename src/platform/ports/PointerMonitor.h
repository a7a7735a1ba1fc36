#pragma once
// The pointer anywhere on screen, whatever window it is over: where it is, whether a button is
// held, and a call after every movement and every button press or release. Main thread.

#include "runtime/Subscription.h"

#include <QPointF>

#include <functional>

namespace fingora {

struct PointerState {
    // In AX (origin top left of the primary screen, y down), in logical pixels.
    QPointF location;
    bool buttonsPressed = false;
};

class PointerMonitor {
public:
    virtual ~PointerMonitor() = default;
    virtual PointerState state() const = 0;
    // Calls `handler` on the main thread after pointer motion or a button change anywhere. The
    // system is watched only while at least one such subscription lives.
    [[nodiscard]] virtual Subscription watch(std::function<void()> handler) = 0;
};

} // namespace fingora
