#include "platform/linux/x11/X11PanelWindowSystem.h"

#include "platform/linux/x11/X11WindowProperties.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace fingora {

using x11::xcb;

namespace {

// Window managers known to put a frame round frameless tool windows.
bool framesToolWindows(const QString &name)
{
    const QString n = name.toLower();
    return n.contains(QLatin1String("openbox")) || n.contains(QLatin1String("icewm"))
        || n.contains(QLatin1String("xfwm"));
}

std::optional<xcb_window_t> windowProperty(
    xcb_connection_t *c, xcb_window_t window, xcb_atom_t property)
{
    auto cookie = xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr);
    std::optional<xcb_window_t> result;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        result = *static_cast<xcb_window_t *>(xcb_get_property_value(reply));
    std::free(reply);
    return result;
}

} // namespace

X11PanelWindowSystem::X11PanelWindowSystem(QObject *parent)
    : QObject(parent)
{
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    auto *x11 = gui ? gui->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    m_connection = x11->connection();
    // The toolkit's default screen is the one its windows live on.
    const xcb_setup_t *setup = xcb_get_setup(xcb(m_connection));
    m_ownIdBase = setup->resource_id_base;
    m_ownIdMask = setup->resource_id_mask;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    const char *display = std::getenv("DISPLAY");
    int screen = 0;
    if (display) {
        // ":N.S" names screen S.
        const QByteArray d(display);
        const int dot = d.lastIndexOf('.');
        const int colon = d.lastIndexOf(':');
        if (dot > colon)
            screen = d.mid(dot + 1).toInt();
    }
    for (int i = 0; i < screen && it.rem; ++i)
        xcb_screen_next(&it);
    m_screen = screen;
    m_root = it.data ? it.data->root : 0;
}

X11PanelWindowSystem::~X11PanelWindowSystem()
{
    stopWatching();
}

std::uint32_t X11PanelWindowSystem::atom(const char *name)
{
    auto cookie = xcb_intern_atom(xcb(m_connection), 0, std::uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(xcb(m_connection), cookie, nullptr);
    const std::uint32_t result = reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

QString X11PanelWindowSystem::windowManagerName()
{
    if (!m_connection)
        return {};
    xcb_connection_t *c = xcb(m_connection);
    const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    const auto child = windowProperty(c, m_root, check);
    // A stale property names a window that no longer points at itself.
    if (!child || windowProperty(c, *child, check) != child)
        return {};
    auto cookie = xcb_get_property(c, 0, *child, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 256);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr);
    QString name;
    if (reply && reply->format == 8) {
        name = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply)),
            xcb_get_property_value_length(reply));
    }
    std::free(reply);
    // A manager without a name is still a manager.
    return name.isEmpty() ? QStringLiteral("unnamed") : name;
}

bool X11PanelWindowSystem::panelsBypassWindowManager()
{
    if (!m_connection)
        return true;
    const QString name = windowManagerName();
    return name.isEmpty() || framesToolWindows(name);
}

bool X11PanelWindowSystem::compositing()
{
    if (!m_connection)
        return false;
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(m_screen);
    auto cookie = xcb_get_selection_owner(xcb(m_connection), atom(selection.constData()));
    xcb_get_selection_owner_reply_t *reply
        = xcb_get_selection_owner_reply(xcb(m_connection), cookie, nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

void X11PanelWindowSystem::setOpacity(WId window, double opacity)
{
    if (!m_connection || !window)
        return;
    xcb_connection_t *c = xcb(m_connection);
    const auto w = static_cast<xcb_window_t>(window);
    const xcb_atom_t property = atom("_NET_WM_WINDOW_OPACITY");
    if (opacity >= 1.0) {
        // No property: fully opaque, and compositors can skip blending the window.
        xcb_delete_property(c, w, property);
    } else {
        const std::uint32_t value
            = std::uint32_t(std::llround(std::clamp(opacity, 0.0, 1.0) * 0xFFFFFFFFu));
        xcb_change_property(
            c, XCB_PROP_MODE_REPLACE, w, property, XCB_ATOM_CARDINAL, 32, 1, &value);
    }
    xcb_flush(c);
}

void X11PanelWindowSystem::setInputRegion(WId window, const std::optional<QRegion> &region)
{
    if (!m_connection || !window)
        return;
    xcb_connection_t *c = xcb(m_connection);
    const auto w = static_cast<xcb_window_t>(window);
    if (!region) {
        // No input shape: the window's whole bounding shape takes input again.
        xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, w, 0, 0, XCB_PIXMAP_NONE);
    } else {
        std::vector<xcb_rectangle_t> rects;
        for (const QRect &r : *region) {
            rects.push_back({std::int16_t(r.x()), std::int16_t(r.y()), std::uint16_t(r.width()),
                std::uint16_t(r.height())});
        }
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, w,
            0, 0, std::uint32_t(rects.size()), rects.data());
    }
    xcb_flush(c);
}

void X11PanelWindowSystem::keepOnTop(WId window, bool bypassesWindowManager)
{
    if (!m_connection || !window)
        return;
    xcb_connection_t *c = xcb(m_connection);
    const auto w = static_cast<xcb_window_t>(window);
    if (!bypassesWindowManager) {
        // Ask the manager with client messages, as EWMH has it for windows already shown.
        auto send = [&](xcb_atom_t type, std::uint32_t d0, std::uint32_t d1, std::uint32_t d2) {
            xcb_client_message_event_t e {};
            e.response_type = XCB_CLIENT_MESSAGE;
            e.format = 32;
            e.window = w;
            e.type = type;
            e.data.data32[0] = d0;
            e.data.data32[1] = d1;
            e.data.data32[2] = d2;
            e.data.data32[3] = 1; // a normal application
            xcb_send_event(c, 0, m_root,
                XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                reinterpret_cast<const char *>(&e));
        };
        const xcb_atom_t state = atom("_NET_WM_STATE");
        constexpr std::uint32_t add = 1;
        send(state, add, atom("_NET_WM_STATE_ABOVE"), atom("_NET_WM_STATE_STICKY"));
        send(state, add, atom("_NET_WM_STATE_SKIP_TASKBAR"), atom("_NET_WM_STATE_SKIP_PAGER"));
        send(atom("_NET_WM_DESKTOP"), 0xFFFFFFFFu, 0, 0);
        xcb_flush(c);
        raiseAbove(window);
        return;
    }
    // Windows that bypass the manager are in no taskbar or pager and show on every desktop;
    // staying on top is up to us.
    m_kept.insert(window);
    startWatching();
    raiseKept();
}

void X11PanelWindowSystem::release(WId window)
{
    m_levels.remove(window);
    m_kept.remove(window);
    if (m_kept.isEmpty() && !m_fitBounds)
        stopWatching();
}

bool X11PanelWindowSystem::startWatching()
{
    if (m_watch)
        return true;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    m_watch = c;
    m_notifier
        = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this,
        &X11PanelWindowSystem::readStackingEvents);
    return true;
}

void X11PanelWindowSystem::stopWatching()
{
    m_notifier.reset();
    if (m_watch) {
        xcb_disconnect(xcb(m_watch));
        m_watch = nullptr;
    }
}

void X11PanelWindowSystem::readStackingEvents()
{
    xcb_connection_t *c = xcb(m_watch);
    if (!c)
        return;
    if (xcb_connection_has_error(c)) {
        // The server went away: nothing left to keep on top.
        stopWatching();
        return;
    }
    bool covered = false;
    while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
        switch (event->response_type & ~0x80) {
        case XCB_MAP_NOTIFY: {
            auto *e = reinterpret_cast<xcb_map_notify_event_t *>(event);
            const bool other = !m_kept.contains(e->window) && !isOwnWindow(e->window);
            covered |= other;
            if (other && m_fitBounds)
                fitIfOpenedForUs(e->window);
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            // Another window now stands directly above one of ours.
            auto *e = reinterpret_cast<xcb_configure_notify_event_t *>(event);
            covered |= !m_kept.contains(e->window) && !isOwnWindow(e->window)
                && m_kept.contains(e->above_sibling);
            break;
        }
        case XCB_CIRCULATE_NOTIFY: {
            auto *e = reinterpret_cast<xcb_circulate_notify_event_t *>(event);
            covered |= !m_kept.contains(e->window) && !isOwnWindow(e->window)
                && e->place == XCB_PLACE_ON_TOP;
            break;
        }
        default:
            break;
        }
        std::free(event);
    }
    if (covered)
        raiseKept();
}

bool X11PanelWindowSystem::isOwnWindow(std::uint32_t window) const
{
    return m_ownIdMask != 0 && (window & ~m_ownIdMask) == m_ownIdBase;
}

void X11PanelWindowSystem::yieldToOtherWindows(bool yield)
{
    if (yield == m_yielding)
        return;
    m_yielding = yield;
    if (!yield) {
        raiseKept();
        return;
    }
    if (!m_connection)
        return;
    // Under every other window, keeping their order: a manager may stack a dialog of another
    // program (made for one of our panels) anywhere, even under the windows it frames.
    QList<WId> order(m_kept.begin(), m_kept.end());
    std::stable_sort(order.begin(), order.end(),
        [this](WId a, WId b) { return m_levels.value(a) > m_levels.value(b); });
    const std::uint32_t below = XCB_STACK_MODE_BELOW;
    for (WId w : std::as_const(order))
        xcb_configure_window(
            xcb(m_connection), static_cast<xcb_window_t>(w), XCB_CONFIG_WINDOW_STACK_MODE, &below);
    xcb_flush(xcb(m_connection));
}

void X11PanelWindowSystem::fitWindowsOpenedForUs(const std::optional<QRect> &bounds)
{
    m_fitBounds = bounds;
    if (bounds)
        startWatching();
    else if (m_kept.isEmpty())
        stopWatching();
}

std::optional<std::uint32_t> X11PanelWindowSystem::clientIn(std::uint32_t window, int depth)
{
    xcb_connection_t *c = xcb(m_watch);
    // A client window carries WM_STATE; a manager's frame holds it a level or two down.
    if (x11::cardinals(c, window, atom("WM_STATE"), XCB_ATOM_ANY, 1).size() == 1)
        return window;
    if (depth >= 3)
        return std::nullopt;
    xcb_generic_error_t *error = nullptr;
    auto *tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), &error);
    std::free(error);
    if (!tree)
        return std::nullopt;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    std::vector<xcb_window_t> below(children, children + xcb_query_tree_children_length(tree));
    std::free(tree);
    for (xcb_window_t child : below) {
        if (const auto client = clientIn(child, depth + 1))
            return client;
    }
    return std::nullopt;
}

void X11PanelWindowSystem::fitIfOpenedForUs(std::uint32_t mapped)
{
    xcb_connection_t *c = xcb(m_watch);
    const auto client = clientIn(mapped);
    if (!client || isOwnWindow(*client))
        return;
    const auto owner
        = x11::cardinalProperty(c, *client, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
    if (!owner || !isOwnWindow(*owner))
        return;
    auto *geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, *client), nullptr);
    auto *at = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, *client, m_root, 0, 0), nullptr);
    if (!geometry || !at) {
        std::free(geometry);
        std::free(at);
        return;
    }
    const QRect inner(at->dst_x, at->dst_y, geometry->width, geometry->height);
    std::free(geometry);
    std::free(at);
    // The manager's frame round it (left, right, top, bottom), where it names one.
    std::vector<std::uint32_t> e
        = x11::cardinals(c, *client, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    e.resize(4, 0);
    const QRect outer = inner.adjusted(-int(e[0]), -int(e[2]), int(e[1]), int(e[3]));
    const QRect bounds = *m_fitBounds;
    if (outer.width() <= bounds.width() && outer.height() <= bounds.height())
        return;
    QRect fitted(QPoint(), outer.size().boundedTo(bounds.size()));
    fitted.moveCenter(outer.center());
    fitted.moveLeft(std::clamp(fitted.left(), bounds.left(), bounds.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), bounds.top(), bounds.bottom() + 1 - fitted.height()));
    // Asked of the manager as a pager would. A manager that maximised it for coming out larger
    // than the screen (xfwm4 does) lets it go first.
    const auto send = [&](const char *type, std::array<std::uint32_t, 5> data) {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = *client;
        message.type = atom(type);
        std::copy(data.begin(), data.end(), message.data.data32);
        xcb_send_event(c, 0, m_root,
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char *>(&message));
    };
    constexpr std::uint32_t remove = 0, fromPager = 2;
    send("_NET_WM_STATE",
        {remove, atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ"),
            fromPager, 0});
    // The frame's top left corner (north-west gravity) and the client's size.
    constexpr std::uint32_t northWest = 1;
    constexpr std::uint32_t xyWidthHeight = (1u << 8) | (1u << 9) | (1u << 10) | (1u << 11);
    send("_NET_MOVERESIZE_WINDOW",
        {northWest | xyWidthHeight | (fromPager << 12), std::uint32_t(fitted.x()),
            std::uint32_t(fitted.y()),
            std::uint32_t(std::max(1, fitted.width() - int(e[0] + e[1]))),
            std::uint32_t(std::max(1, fitted.height() - int(e[2] + e[3])))});
    xcb_flush(c);
}

void X11PanelWindowSystem::setStackingLevel(WId window, int level)
{
    if (m_levels.contains(window) && m_levels.value(window) == level)
        return;
    m_levels[window] = level;
    // A window already kept on top takes its new place at once.
    if (m_kept.contains(window))
        raiseKept();
}

std::optional<std::uint32_t> X11PanelWindowSystem::managedTopLevel(WId window)
{
    xcb_connection_t *c = xcb(m_connection);
    const auto w = static_cast<xcb_window_t>(window);
    // Checked requests: a window gone meanwhile answers with an error of its own, not a
    // warning on the toolkit's connection.
    xcb_generic_error_t *error = nullptr;
    auto *attributes
        = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), &error);
    const bool managed = attributes && !attributes->override_redirect
        && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    std::free(error);
    if (!managed)
        return std::nullopt;
    // The manager's frame holds it; the frame is the root's child that takes part in stacking.
    xcb_window_t current = w;
    for (int depth = 0; depth < 8; ++depth) {
        auto *tree = xcb_query_tree_reply(c, xcb_query_tree(c, current), &error);
        std::free(error);
        if (!tree)
            return std::nullopt;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == m_root)
            return current;
        current = parent;
    }
    return std::nullopt;
}

void X11PanelWindowSystem::raiseKept()
{
    if (!m_connection || m_yielding)
        return;
    // Lowest level first, so the highest ends on top.
    QList<WId> order(m_kept.begin(), m_kept.end());
    std::stable_sort(order.begin(), order.end(),
        [this](WId a, WId b) { return m_levels.value(a) < m_levels.value(b); });
    // Our windows the manager stacks (dialogs, the pocket) cannot be raised by us; a kept
    // panel of a lower level goes under such a window's frame rather than over everything.
    QList<std::pair<int, std::uint32_t>> managed;
    for (auto it = m_levels.cbegin(); it != m_levels.cend(); ++it) {
        if (m_kept.contains(it.key()))
            continue;
        if (const auto frame = managedTopLevel(it.key()))
            managed.append({it.value(), *frame});
    }
    std::stable_sort(managed.begin(), managed.end(),
        [](const auto &a, const auto &b) { return a.first < b.first; });
    for (WId w : std::as_const(order)) {
        const int level = m_levels.value(w);
        const auto under = std::find_if(managed.cbegin(), managed.cend(),
            [level](const auto &m) { return m.first > level; });
        if (under != managed.cend()) {
            const std::uint32_t values[] = {under->second, XCB_STACK_MODE_BELOW};
            xcb_configure_window(xcb(m_connection), static_cast<xcb_window_t>(w),
                XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
        } else {
            const std::uint32_t above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(xcb(m_connection), static_cast<xcb_window_t>(w),
                XCB_CONFIG_WINDOW_STACK_MODE, &above);
        }
    }
    xcb_flush(xcb(m_connection));
}

void X11PanelWindowSystem::raiseAbove(WId window)
{
    if (!m_connection)
        return;
    const int level = m_levels.value(window);
    QList<WId> higher;
    for (auto it = m_levels.cbegin(); it != m_levels.cend(); ++it) {
        if (it.value() > level && it.key() != window)
            higher << it.key();
    }
    std::stable_sort(higher.begin(), higher.end(),
        [this](WId a, WId b) { return m_levels.value(a) < m_levels.value(b); });
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    for (WId w : std::as_const(higher)) {
        xcb_configure_window(
            xcb(m_connection), static_cast<xcb_window_t>(w), XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }
    xcb_flush(xcb(m_connection));
}

} // namespace fingora
