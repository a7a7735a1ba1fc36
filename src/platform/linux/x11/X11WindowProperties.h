#pragma once
// Small X11 helpers shared by the X11 backends: connecting, and reading window properties.

#include <QByteArray>
#include <QString>

#include "platform/ports/RunningApplication.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace fingora::x11 {

// The connection behind the untyped handle the ports pass around.
inline xcb_connection_t *xcb(void *connection)
{
    return static_cast<xcb_connection_t *>(connection);
}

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
// The 32-bit values of a property, at most `count`.
std::vector<std::uint32_t> cardinals(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property,
    xcb_atom_t type, std::uint32_t count);
// The 32-bit values of a property request sent before, so that several requests share one
// round trip.
std::vector<std::uint32_t> cardinals(xcb_connection_t *c, xcb_get_property_cookie_t request);
// The property's bytes as stored (STRING or UTF8_STRING).
std::optional<QByteArray> stringProperty(
    xcb_connection_t *c, xcb_window_t window, xcb_atom_t property);

// WM_CLASS: the instance and the class name.
struct WindowClass {
    QString instance;
    QString className;
};
std::optional<WindowClass> windowClass(xcb_connection_t *c, xcb_window_t window);

// The application of a client window: its process (_NET_WM_PID) and its id, the desktop-file id
// GTK or KDE name (_GTK_APPLICATION_ID, _KDE_NET_WM_DESKTOP_FILE) or else the window class,
// lower-cased; the name is the window class (the caller may know a better one by the id). None
// when the window names neither its process nor its class.
struct ApplicationAtoms {
    xcb_atom_t pid = 0;
    xcb_atom_t gtkApplicationId = 0;
    xcb_atom_t kdeDesktopFile = 0;
    static ApplicationAtoms intern(xcb_connection_t *c);
};
std::optional<RunningApplication> applicationOf(
    xcb_connection_t *c, xcb_window_t window, const ApplicationAtoms &atoms);

// The process of a top-level window (a child of the root, as the pointer query names it): the
// window's own _NET_WM_PID, else that of the client window a reparenting window manager framed
// (the first descendant with WM_STATE). `pidAtom` and `wmStateAtom` are _NET_WM_PID and
// WM_STATE. None when no window names its process.
std::optional<std::uint32_t> processOfTopLevel(
    xcb_connection_t *c, xcb_window_t window, xcb_atom_t pidAtom, xcb_atom_t wmStateAtom);

} // namespace fingora::x11
