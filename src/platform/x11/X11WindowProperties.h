#pragma once
// Small X11 helpers shared by the X11 backends: connecting, and reading window properties.

#include <QByteArray>
#include <QString>

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

namespace fingora::x11 {

// A new connection of its own to `display` (empty: $DISPLAY), with the root window of the
// display's default screen; none (and nothing left open) when the server cannot be reached.
struct DisplayConnection {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
};
std::optional<DisplayConnection> connectToDisplay(const QByteArray &display);

xcb_atom_t internAtom(xcb_connection_t *c, const char *name);
// The first 32-bit value of a property (a window or a cardinal).
std::optional<std::uint32_t> cardinalProperty(
    xcb_connection_t *c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
// The property's bytes as stored (STRING or UTF8_STRING).
std::optional<QByteArray> stringProperty(
    xcb_connection_t *c, xcb_window_t window, xcb_atom_t property);

// WM_CLASS: the instance and the class name.
struct WindowClass {
    QString instance;
    QString className;
};
std::optional<WindowClass> windowClass(xcb_connection_t *c, xcb_window_t window);

} // namespace fingora::x11
