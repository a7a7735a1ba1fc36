#pragma once
// The pointer as a test moves it; a move or a button change calls the watchers at once.

#include "platform/ports/PointerMonitor.h"
#include "runtime/Signal.h"

namespace fingora {

class FakePointerMonitor : public PointerMonitor {
public:
    PointerState state() const override { return current; }
    Subscription watch(std::function<void()> handler) override
    {
        return m_changed.connect(std::move(handler));
    }
    void moveTo(QPointF locationAX)
    {
        current.location = locationAX;
        m_changed.send();
    }
    void setButtonsPressed(bool pressed)
    {
        current.buttonsPressed = pressed;
        m_changed.send();
    }
    bool watched() const { return m_changed.hasSubscribers(); }

    PointerState current;

private:
    Signal<> m_changed;
};

} // namespace fingora
