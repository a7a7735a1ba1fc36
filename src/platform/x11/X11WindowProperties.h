#pragma once
// Small readers of X11 window properties shared by the X11 backends.

#include <QByteArray>
#include <QString>

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

namespace fingora::x11 {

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
