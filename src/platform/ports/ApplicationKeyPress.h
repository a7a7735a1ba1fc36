#pragma once
// The two desktop steps of pressing a key in another application on the user's behalf (tool
// focus): asking the window manager to bring a window forward, and pressing a key without
// modifiers. Waiting for the window to come forward is the caller's (ToolKeyPress).

#include <QString>

#include <cstdint>

namespace fingora {

class ApplicationKeyPress {
public:
    virtual ~ApplicationKeyPress() = default;
    // Asks for window `id` to become the active one, as a pager or task bar would. Main thread.
    virtual void activate(std::uint32_t id) = 0;
    // Presses and releases the key that types canonical key name `keyName` ("V") without
    // modifiers; modifier keys held at that moment are let go around the press and held again.
    // False when the layout has no such key or nothing could be sent. Main thread.
    virtual bool press(const QString &keyName) = 0;
};

} // namespace fingora
