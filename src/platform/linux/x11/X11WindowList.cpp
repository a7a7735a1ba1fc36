#include "platform/linux/x11/X11WindowList.h"

#include "platform/linux/x11/X11ScreenScale.h"
#include "platform/linux/x11/X11WindowProperties.h"

#include <QSocketNotifier>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace fingora {

using x11::cardinals;

namespace {

constexpr int kSettleMs = 40;

} // namespace

X11WindowList::X11WindowList(const X11ScreenScale &scale, QByteArray display)
    : m_scale(scale)
{
    const auto connected = x11::connectToDisplay(display);
    if (!connected)
        return;
    m_c = connected->connection;
    m_root = connected->root;
    auto atom = [this](const char *name) { return x11::internAtom(m_c, name); };
    m_stacking = atom("_NET_CLIENT_LIST_STACKING");
    m_clientList = atom("_NET_CLIENT_LIST");
    m_active = atom("_NET_ACTIVE_WINDOW");
    m_pid = atom("_NET_WM_PID");
    m_frameExtents = atom("_NET_FRAME_EXTENTS");
    m_state = atom("_NET_WM_STATE");
    m_hidden = atom("_NET_WM_STATE_HIDDEN");
    m_maxVert = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    m_fullscreen = atom("_NET_WM_STATE_FULLSCREEN");
    m_opacity = atom("_NET_WM_WINDOW_OPACITY");
    m_allowed = atom("_NET_WM_ALLOWED_ACTIONS");
    m_actionResize = atom("_NET_WM_ACTION_RESIZE");
    m_moveResize = atom("_NET_MOVERESIZE_WINDOW");
    m_workAreaAtom = atom("_NET_WORKAREA");
    m_strutPartial = atom("_NET_WM_STRUT_PARTIAL");
    m_strut = atom("_NET_WM_STRUT");
    m_windowType = atom("_NET_WM_WINDOW_TYPE");
    m_typeDesktop = atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    if (auto *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, m_root), nullptr)) {
        m_rootRect = QRectF(0, 0, g->width, g->height);
        std::free(g);
    }
    // Panels come and go with the client list; the window manager moves the work area when a
    // strut changes. The root's children are the windows' frames: their moves, maps and
    // restacks come as its substructure.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_c);
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readEvents(); });
}

X11WindowList::~X11WindowList()
{
    delete m_notifier;
    if (m_c)
        xcb_disconnect(m_c);
}

void X11WindowList::readEvents()
{
    std::lock_guard lock(m_cacheLock);
    takeEvents();
    if (xcb_connection_has_error(m_c))
        m_notifier->setEnabled(false);
}

void X11WindowList::takeEvents()
{
    bool strutsChanged = false;
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto *p = reinterpret_cast<xcb_property_notify_event_t *>(event);
            if (p->window == m_root) {
                if (p->atom == m_active) {
                    m_activeKept.reset();
                    ++m_changes;
                }
                if (p->atom == m_stacking || p->atom == m_clientList) {
                    m_visibleKept.reset();
                    ++m_changes;
                }
                if (p->atom == m_clientList || p->atom == m_workAreaAtom)
                    strutsChanged = true;
            }
            break;
        }
        case XCB_REPARENT_NOTIFY:
            // Its frames are others now.
            m_followed.erase(reinterpret_cast<xcb_reparent_notify_event_t *>(event)->window);
            [[fallthrough]];
        case XCB_CONFIGURE_NOTIFY:
        case XCB_MAP_NOTIFY:
        case XCB_UNMAP_NOTIFY:
        case XCB_GRAVITY_NOTIFY:
        case XCB_CIRCULATE_NOTIFY:
            m_visibleKept.reset();
            m_windowsKept.clear();
            ++m_changes;
            break;
        case XCB_DESTROY_NOTIFY:
            m_followed.erase(reinterpret_cast<xcb_destroy_notify_event_t *>(event)->window);
            m_visibleKept.reset();
            m_windowsKept.clear();
            ++m_changes;
            break;
        default: // errors too: a window followed may be gone by the time it was asked
            break;
        }
        std::free(event);
    }
    if (strutsChanged) {
        std::lock_guard lock(m_strutMutex);
        m_struts.reset();
    }
}

void X11WindowList::refreshOldAnswers()
{
    const auto now = std::chrono::steady_clock::now();
    if (!(m_visibleKept || !m_windowsKept.empty()) || now - m_keptSince < keptAnswerLife)
        return;
    // What the windows' own properties say may have changed unseen: each answer is read again,
    // and only one that differs counts as a change.
    bool changed = false;
    if (m_visibleKept) {
        std::vector<ListedWindow> read = readVisibleWindows();
        changed = read != *m_visibleKept;
        m_visibleKept = std::move(read);
    }
    for (auto &[id, kept] : m_windowsKept) {
        std::optional<ListedWindow> read = listed(id);
        changed = changed || read != kept;
        kept = std::move(read);
    }
    m_keptSince = now;
    if (changed)
        ++m_changes;
}

std::optional<std::uint64_t> X11WindowList::changeCount()
{
    if (!m_c)
        return std::nullopt;
    std::lock_guard lock(m_cacheLock);
    // Events the server sent that the main loop has not taken in yet count already.
    takeEvents();
    refreshOldAnswers();
    return m_changes;
}

void X11WindowList::follow(xcb_window_t window)
{
    if (!m_followed.insert(window).second)
        return;
    // Asked before the window is read: a change after this request shows as an event, one
    // before it in the read.
    // Not its properties: toolkits write the user time onto the window on every key.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_c, window, XCB_CW_EVENT_MASK, &mask);
    // The frames it sits in below the root's children move it with them.
    for (xcb_window_t w = window, depth = 0; depth < 8; ++depth) {
        auto *tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, w), nullptr);
        if (!tree)
            break;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == 0 || parent == m_root)
            break;
        if (m_followed.insert(parent).second)
            xcb_change_window_attributes(m_c, parent, XCB_CW_EVENT_MASK, &mask);
        w = parent;
    }
}

std::vector<xcb_window_t> X11WindowList::stackingTopFirst()
{
    // Bottom to top as the window manager lists them.
    std::vector<std::uint32_t> list = cardinals(m_c, m_root, m_stacking, XCB_ATOM_WINDOW, 4096);
    std::reverse(list.begin(), list.end());
    return list;
}

bool X11WindowList::hasState(xcb_window_t window, xcb_atom_t state)
{
    const auto states = cardinals(m_c, window, m_state, XCB_ATOM_ATOM, 64);
    return std::find(states.begin(), states.end(), state) != states.end();
}

std::optional<X11WindowList::Geometry> X11WindowList::geometryOf(xcb_window_t window)
{
    // All three requests go out before the first reply is read: one round trip.
    const auto geometryCookie = xcb_get_geometry(m_c, window);
    const auto translateCookie = xcb_translate_coordinates(m_c, window, m_root, 0, 0);
    const auto extentsCookie
        = xcb_get_property(m_c, 0, window, m_frameExtents, XCB_ATOM_CARDINAL, 0, 4);
    auto *g = xcb_get_geometry_reply(m_c, geometryCookie, nullptr);
    auto *t = xcb_translate_coordinates_reply(m_c, translateCookie, nullptr);
    const auto extents = cardinals(m_c, extentsCookie);
    std::optional<Geometry> out;
    if (g && t) {
        Geometry geometry;
        geometry.client = QRectF(t->dst_x, t->dst_y, g->width, g->height);
        if (extents.size() == 4) {
            geometry.left = extents[0];
            geometry.right = extents[1];
            geometry.top = extents[2];
            geometry.bottom = extents[3];
        }
        out = geometry;
    }
    std::free(g);
    std::free(t);
    return out;
}

std::optional<ListedWindow> X11WindowList::listed(xcb_window_t window)
{
    // Sent ahead, so that it shares the geometry's round trip.
    const auto pidCookie = xcb_get_property(m_c, 0, window, m_pid, XCB_ATOM_CARDINAL, 0, 1);
    const auto geometry = geometryOf(window);
    const auto pid = cardinals(m_c, pidCookie);
    if (!geometry)
        return std::nullopt;
    const QRectF frame(geometry->client.x() - geometry->left, geometry->client.y() - geometry->top,
        geometry->client.width() + geometry->left + geometry->right,
        geometry->client.height() + geometry->top + geometry->bottom);
    return ListedWindow {
        window, pid.empty() ? 0 : static_cast<std::int32_t>(pid[0]), m_scale.toLogical(frame)};
}

std::vector<ListedWindow> X11WindowList::visibleWindows()
{
    if (!m_c)
        return {};
    std::lock_guard lock(m_cacheLock);
    takeEvents();
    refreshOldAnswers();
    if (m_visibleKept)
        return *m_visibleKept;
    std::vector<ListedWindow> out = readVisibleWindows();
    if (!m_visibleKept && m_windowsKept.empty())
        m_keptSince = std::chrono::steady_clock::now();
    m_visibleKept = out;
    return out;
}

std::vector<ListedWindow> X11WindowList::readVisibleWindows()
{
    std::vector<ListedWindow> out;
    // Every request for every window goes out first and the replies are read after, so the
    // whole list costs about one round trip to the server.
    struct Pending {
        xcb_window_t window;
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_property_cookie_t state, type, opacity, pid, extents;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t origin;
    };
    std::vector<Pending> pending;
    for (xcb_window_t w : stackingTopFirst()) {
        follow(w);
        pending.push_back({w, xcb_get_window_attributes(m_c, w),
            xcb_get_property(m_c, 0, w, m_state, XCB_ATOM_ATOM, 0, 64),
            xcb_get_property(m_c, 0, w, m_windowType, XCB_ATOM_ATOM, 0, 16),
            xcb_get_property(m_c, 0, w, m_opacity, XCB_ATOM_CARDINAL, 0, 1),
            xcb_get_property(m_c, 0, w, m_pid, XCB_ATOM_CARDINAL, 0, 1),
            xcb_get_property(m_c, 0, w, m_frameExtents, XCB_ATOM_CARDINAL, 0, 4),
            xcb_get_geometry(m_c, w), xcb_translate_coordinates(m_c, w, m_root, 0, 0)});
    }
    const auto values = [this](xcb_get_property_cookie_t cookie) { return cardinals(m_c, cookie); };
    const auto has = [](const std::vector<std::uint32_t> &v, std::uint32_t x) {
        return std::find(v.begin(), v.end(), x) != v.end();
    };
    for (const Pending &p : pending) {
        auto *attributes = xcb_get_window_attributes_reply(m_c, p.attributes, nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        const auto states = values(p.state);
        const auto types = values(p.type);
        const auto opacity = values(p.opacity);
        const auto pid = values(p.pid);
        const auto extents = values(p.extents);
        auto *g = xcb_get_geometry_reply(m_c, p.geometry, nullptr);
        auto *t = xcb_translate_coordinates_reply(m_c, p.origin, nullptr);
        const bool shown = viewable && !has(states, m_hidden) && !has(types, m_typeDesktop)
            && !(!opacity.empty() && opacity[0] == 0) && g && t;
        if (shown) {
            double left = 0, right = 0, top = 0, bottom = 0;
            if (extents.size() == 4) {
                left = extents[0];
                right = extents[1];
                top = extents[2];
                bottom = extents[3];
            }
            const QRectF frame(
                t->dst_x - left, t->dst_y - top, g->width + left + right, g->height + top + bottom);
            out.push_back(
                {p.window, pid.empty() ? 0 : std::int32_t(pid[0]), m_scale.toLogical(frame)});
        }
        std::free(g);
        std::free(t);
    }
    return out;
}

std::optional<std::uint32_t> X11WindowList::activeWindow()
{
    if (!m_c)
        return std::nullopt;
    std::lock_guard lock(m_cacheLock);
    takeEvents();
    if (!m_activeKept) {
        const auto active = x11::cardinalProperty(m_c, m_root, m_active, XCB_ATOM_WINDOW);
        m_activeKept = active && *active != 0 ? active : std::nullopt;
    }
    return *m_activeKept;
}

std::optional<ListedWindow> X11WindowList::window(std::uint32_t id)
{
    if (!m_c || id == 0)
        return std::nullopt;
    std::lock_guard lock(m_cacheLock);
    takeEvents();
    refreshOldAnswers();
    if (const auto kept = m_windowsKept.find(id); kept != m_windowsKept.end())
        return kept->second;
    follow(id);
    const auto read = listed(id);
    if (m_windowsKept.size() >= 64) // windows come and go
        m_windowsKept.clear();
    if (!m_visibleKept && m_windowsKept.empty())
        m_keptSince = std::chrono::steady_clock::now();
    m_windowsKept.emplace(id, read);
    return read;
}

std::optional<ListedWindow> X11WindowList::windowAt(QPointF pointAX)
{
    for (const ListedWindow &w : visibleWindows()) {
        if (w.frameAX.contains(pointAX))
            return w;
    }
    return std::nullopt;
}

void X11WindowList::readStruts()
{
    std::vector<Strut> struts;
    for (xcb_window_t window : cardinals(m_c, m_root, m_clientList, XCB_ATOM_WINDOW, 4096)) {
        auto v = cardinals(m_c, window, m_strutPartial, XCB_ATOM_CARDINAL, 12);
        if (v.size() < 12) {
            const auto plain = cardinals(m_c, window, m_strut, XCB_ATOM_CARDINAL, 4);
            if (plain.size() < 4)
                continue;
            // A plain strut reserves its band along the whole edge.
            v = {plain[0], plain[1], plain[2], plain[3], 0, std::uint32_t(m_rootRect.height()), 0,
                std::uint32_t(m_rootRect.height()), 0, std::uint32_t(m_rootRect.width()), 0,
                std::uint32_t(m_rootRect.width())};
        }
        Strut s;
        s.left = v[0];
        s.right = v[1];
        s.top = v[2];
        s.bottom = v[3];
        s.leftStart = v[4];
        s.leftEnd = v[5];
        s.rightStart = v[6];
        s.rightEnd = v[7];
        s.topStart = v[8];
        s.topEnd = v[9];
        s.bottomStart = v[10];
        s.bottomEnd = v[11];
        struts.push_back(s);
    }
    const auto area = cardinals(m_c, m_root, m_workAreaAtom, XCB_ATOM_CARDINAL, 4);
    m_workArea = area.size() == 4 ? std::optional(QRectF(area[0], area[1], area[2], area[3]))
                                  : std::nullopt;
    m_struts = std::move(struts);
}

QRectF X11WindowList::visibleFrameOf(const QRectF &m)
{
    std::lock_guard lock(m_strutMutex);
    if (!m_struts)
        readStruts();
    double left = m.left(), right = m.right(), top = m.top(), bottom = m.bottom();
    // Each band lies along an edge of the root; it takes from every screen it reaches into.
    const double rootW = m_rootRect.width(), rootH = m_rootRect.height();
    auto spans = [](double a0, double a1, double b0, double b1) { return a0 < b1 && b0 < a1; };
    for (const Strut &s : *m_struts) {
        if (s.left > 0 && m.left() < s.left
            && spans(s.leftStart, s.leftEnd + 1, m.top(), m.bottom()))
            left = std::max(left, s.left);
        if (s.right > 0 && m.right() > rootW - s.right
            && spans(s.rightStart, s.rightEnd + 1, m.top(), m.bottom()))
            right = std::min(right, rootW - s.right);
        if (s.top > 0 && m.top() < s.top && spans(s.topStart, s.topEnd + 1, m.left(), m.right()))
            top = std::max(top, s.top);
        if (s.bottom > 0 && m.bottom() > rootH - s.bottom
            && spans(s.bottomStart, s.bottomEnd + 1, m.left(), m.right()))
            bottom = std::min(bottom, rootH - s.bottom);
    }
    QRectF visible(QPointF(left, top), QPointF(right, bottom));
    // A window manager that reserves room without strut windows still says so in its work area.
    if (m_struts->empty() && m_workArea && m_workArea->intersects(m))
        visible = visible.intersected(*m_workArea);
    return visible;
}

std::vector<ScreenInfo> X11WindowList::screens()
{
    std::vector<ScreenInfo> out;
    if (!m_c)
        return out;
    const auto screens = m_scale.screens();
    if (screens.empty()) {
        // No toolkit screens: the root is the one screen, in device pixels.
        if (!m_rootRect.isEmpty())
            out.push_back({m_rootRect, visibleFrameOf(m_rootRect), 0});
        return out;
    }
    for (const X11ScreenScale::Screen &s : screens) {
        const QRectF device(s.logical.topLeft(), s.logical.size() * s.ratio);
        out.push_back({s.logical, m_scale.toLogical(visibleFrameOf(device)), s.refreshRate});
    }
    return out;
}

bool X11WindowList::isResizable(std::uint32_t id)
{
    if (!m_c)
        return false;
    const auto actions = cardinals(m_c, id, m_allowed, XCB_ATOM_ATOM, 64);
    if (!actions.empty()
        && std::find(actions.begin(), actions.end(), m_actionResize) == actions.end())
        return false;
    return !hasState(id, m_maxVert) && !hasState(id, m_fullscreen);
}

bool X11WindowList::requestFrameSize(std::uint32_t id, QSizeF size)
{
    if (!m_c)
        return false;
    const auto geometry = geometryOf(id);
    if (!geometry)
        return false;
    const QSizeF device = m_scale.sizeToDevice(size, m_scale.toLogical(geometry->client.topLeft()));
    const auto width = std::uint32_t(
        std::max(1.0, std::round(device.width() - geometry->left - geometry->right)));
    const auto height = std::uint32_t(
        std::max(1.0, std::round(device.height() - geometry->top - geometry->bottom)));

    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = m_moveResize;
    // North-west gravity keeps the top left corner; only the width and height are given, from
    // a pager-like source, so the window manager applies them as the user's own.
    constexpr std::uint32_t northWest = 1;
    constexpr std::uint32_t widthFlag = 1u << 10, heightFlag = 1u << 11, fromPager = 2u << 12;
    message.data.data32[0] = northWest | widthFlag | heightFlag | fromPager;
    message.data.data32[3] = width;
    message.data.data32[4] = height;
    xcb_send_event(m_c, 0, m_root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&message));
    xcb_flush(m_c);
    // The window manager resizes after it reads the request: wait a moment for the server to
    // show the size, so that a read right after sees it (a window held to another size never
    // does, and the wait ends).
    for (int waited = 0; waited < kSettleMs; waited += 2) {
        auto *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, id), nullptr);
        if (!g)
            return false;
        const bool done = g->width == width && g->height == height;
        std::free(g);
        if (done)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !xcb_connection_has_error(m_c);
}

} // namespace fingora
