#pragma once
// Mouse presses and scrolls of other applications as a test sends them.

#include "platform/ports/GlobalMouseMonitor.h"
#include "runtime/Signal.h"

namespace fingora {

class FakeGlobalMouseMonitor : public GlobalMouseMonitor {
public:
    std::optional<Subscription> monitor(
        std::function<void(const GlobalMouseEvent &)> handler) override
    {
        ++monitors;
        return events.connect(std::move(handler));
    }
    void click(QPointF locationAX, std::uint32_t window = 0)
    {
        GlobalMouseEvent e;
        e.locationAX = locationAX;
        e.windowNumber = window;
        events.send(e);
    }
    void scroll(double dx, double dy, bool precise)
    {
        GlobalMouseEvent e;
        e.type = GlobalMouseEvent::Type::scrollWheel;
        e.deltaX = dx;
        e.deltaY = dy;
        e.hasPreciseDeltas = precise;
        events.send(e);
    }

    Signal<GlobalMouseEvent> events;
    int monitors = 0;
};

} // namespace fingora
