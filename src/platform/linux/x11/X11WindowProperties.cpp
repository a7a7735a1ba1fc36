#include "platform/linux/x11/X11WindowProperties.h"

#include <QList>

#include <cstdlib>
#include <vector>
#include <cstring>

namespace fingora::x11 {

std::optional<DisplayConnection> connectToDisplay(const QByteArray &display)
{
    int screenNumber = 0;
    xcb_connection_t *c
        = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return std::nullopt;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(c);
        return std::nullopt;
    }
    return DisplayConnection {c, it.data->root};
}

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    auto *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

std::optional<std::uint32_t> cardinalProperty(
    xcb_connection_t *c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    auto *reply
        = xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1), nullptr);
    std::optional<std::uint32_t> value;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        value = *static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
    std::free(reply);
    return value;
}

std::vector<std::uint32_t> cardinals(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property,
    xcb_atom_t type, std::uint32_t count)
{
    return cardinals(c, xcb_get_property(c, 0, window, property, type, 0, count));
}

std::vector<std::uint32_t> cardinals(xcb_connection_t *c, xcb_get_property_cookie_t request)
{
    auto *reply = xcb_get_property_reply(c, request, nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto *data = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        const int n = xcb_get_property_value_length(reply) / 4;
        values.assign(data, data + n);
    }
    std::free(reply);
    return values;
}

std::optional<QByteArray> stringProperty(
    xcb_connection_t *c, xcb_window_t window, xcb_atom_t property)
{
    auto *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    std::optional<QByteArray> value;
    if (reply && reply->format == 8 && reply->type != XCB_ATOM_NONE)
        value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
            xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

std::optional<WindowClass> windowClass(xcb_connection_t *c, xcb_window_t window)
{
    const auto bytes = stringProperty(c, window, XCB_ATOM_WM_CLASS);
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    const QList<QByteArray> parts = bytes->split('\0');
    return WindowClass {
        QString::fromLocal8Bit(parts.value(0)), QString::fromLocal8Bit(parts.value(1))};
}

ApplicationAtoms ApplicationAtoms::intern(xcb_connection_t *c)
{
    return {internAtom(c, "_NET_WM_PID"), internAtom(c, "_GTK_APPLICATION_ID"),
        internAtom(c, "_KDE_NET_WM_DESKTOP_FILE")};
}

std::optional<RunningApplication> applicationOf(
    xcb_connection_t *c, xcb_window_t window, const ApplicationAtoms &atoms)
{
    const auto pid = cardinalProperty(c, window, atoms.pid, XCB_ATOM_CARDINAL);
    const auto klass = windowClass(c, window);
    if (!pid && !klass)
        return std::nullopt;
    RunningApplication app;
    app.pid = pid.value_or(0);
    // The desktop-file id as GTK or KDE name it, else the window class; ids compare lower-cased.
    QString desktopId;
    for (const xcb_atom_t atom : {atoms.gtkApplicationId, atoms.kdeDesktopFile}) {
        if (const auto id = stringProperty(c, window, atom); id && !id->isEmpty()) {
            desktopId = QString::fromUtf8(*id);
            break;
        }
    }
    if (desktopId.endsWith(QLatin1String(".desktop")))
        desktopId.chop(8);
    if (!desktopId.isEmpty())
        app.appId = desktopId.toLower();
    else if (klass)
        app.appId = klass->className.toLower();
    app.localizedName = klass ? klass->className : QString();
    return app;
}

namespace {

bool hasProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property)
{
    auto *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_ATOM_ANY, 0, 0), nullptr);
    const bool present = reply && reply->type != XCB_NONE;
    std::free(reply);
    return present;
}

} // namespace

std::optional<std::uint32_t> processOfTopLevel(
    xcb_connection_t *c, xcb_window_t window, xcb_atom_t pidAtom, xcb_atom_t wmStateAtom)
{
    if (!window)
        return std::nullopt;
    if (auto pid = cardinalProperty(c, window, pidAtom, XCB_ATOM_CARDINAL); pid && *pid >= 1)
        return pid;
    // Frames hold the client a level or two down; look no deeper than that.
    std::vector<xcb_window_t> level {window};
    for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
        std::vector<xcb_window_t> next;
        for (xcb_window_t w : level) {
            auto *tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
            if (!tree)
                continue;
            const xcb_window_t *children = xcb_query_tree_children(tree);
            const int count = xcb_query_tree_children_length(tree);
            next.insert(next.end(), children, children + count);
            std::free(tree);
        }
        for (xcb_window_t w : next) {
            if (hasProperty(c, w, wmStateAtom)) {
                const auto pid = cardinalProperty(c, w, pidAtom, XCB_ATOM_CARDINAL);
                return pid && *pid >= 1 ? pid : std::nullopt;
            }
        }
        level = std::move(next);
    }
    return std::nullopt;
}

} // namespace fingora::x11
