#pragma once
// Tool focus's key press on X11: a window asked forward with _NET_ACTIVE_WINDOW (as a pager
// would) and the key sent through XTEST on a connection of its own, with the modifiers held at
// that moment let go around it.

#include "platform/ports/ApplicationKeyPress.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <optional>

namespace fingora {

class X11ApplicationKeyPress final : public ApplicationKeyPress {
public:
    // An empty display name means $DISPLAY.
    explicit X11ApplicationKeyPress(QByteArray display = {});
    ~X11ApplicationKeyPress() override;
    X11ApplicationKeyPress(const X11ApplicationKeyPress &) = delete;
    X11ApplicationKeyPress &operator=(const X11ApplicationKeyPress &) = delete;

    void activate(std::uint32_t id) override;
    bool press(const QString &keyName) override;

    // The keycode that types `keyName`'s letter on the first level, else on any; none when the
    // layout has no such key.
    std::optional<xcb_keycode_t> keycodeFor(const QString &keyName);

private:
    void pressCode(xcb_keycode_t key);

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_activeAtom = 0;
    bool m_xtest = false;
};

} // namespace fingora
