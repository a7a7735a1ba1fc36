#include "platform/linux/x11/X11FrontApplication.h"

#include "platform/linux/x11/X11WindowProperties.h"

#include <QSocketNotifier>

#include <cstdlib>

namespace fingora {

X11FrontApplication::X11FrontApplication(QByteArray display, NameLookup displayName)
    : m_displayName(std::move(displayName))
{
    const auto connected = x11::connectToDisplay(display);
    if (!connected)
        return;
    m_c = connected->connection;
    m_root = connected->root;
    m_activeWindowAtom = x11::internAtom(m_c, "_NET_ACTIVE_WINDOW");
    m_pidAtom = x11::internAtom(m_c, "_NET_WM_PID");
    m_gtkAppIdAtom = x11::internAtom(m_c, "_GTK_APPLICATION_ID");
    m_kdeDesktopFileAtom = x11::internAtom(m_c, "_KDE_NET_WM_DESKTOP_FILE");
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_c);
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readEvents(); });
    readActiveWindow(false);
    readEvents(); // anything that came in while the first window was read
}

X11FrontApplication::~X11FrontApplication()
{
    delete m_notifier;
    if (m_c)
        xcb_disconnect(m_c);
}

Subscription X11FrontApplication::onActivated(
    std::function<void(const std::optional<RunningApplication> &)> handler)
{
    return m_activated.connect(std::move(handler));
}

void X11FrontApplication::readEvents()
{
    // Reading properties waits for replies, and events arriving meanwhile are queued inside
    // xcb where the socket notifier cannot see them: drain until nothing is left.
    for (;;) {
        bool activeChanged = false;
        std::optional<bool> activeShown; // the active window was mapped (true) or went (false)
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
            switch (event->response_type & 0x7f) {
            case XCB_PROPERTY_NOTIFY: {
                auto *property = reinterpret_cast<xcb_property_notify_event_t *>(event);
                if (property->window == m_root && property->atom == m_activeWindowAtom)
                    activeChanged = true;
                break;
            }
            case XCB_UNMAP_NOTIFY:
                if (reinterpret_cast<xcb_unmap_notify_event_t *>(event)->window == m_activeWindow)
                    activeShown = false;
                break;
            case XCB_DESTROY_NOTIFY:
                if (reinterpret_cast<xcb_destroy_notify_event_t *>(event)->window == m_activeWindow)
                    activeShown = false;
                break;
            case XCB_MAP_NOTIFY:
                if (reinterpret_cast<xcb_map_notify_event_t *>(event)->window == m_activeWindow)
                    activeShown = true;
                break;
            default:
                break;
            }
            std::free(event);
        }
        if (xcb_connection_has_error(m_c)) {
            m_notifier->setEnabled(false);
            return;
        }
        if (!activeChanged && !activeShown)
            return;
        if (activeChanged && readActiveWindow(true))
            continue; // the events were about the window before
        if (activeShown && *activeShown != m_activeShown) {
            m_activeShown = *activeShown;
            setFront(m_activeShown ? applicationOf(m_activeWindow) : std::nullopt, true);
        }
    }
}

bool X11FrontApplication::readActiveWindow(bool tell)
{
    const auto window = x11::cardinalProperty(m_c, m_root, m_activeWindowAtom, XCB_ATOM_WINDOW);
    const xcb_window_t active = window.value_or(0);
    if (tell && active == m_activeWindow)
        return false;
    // Some window managers (openbox) leave the property naming a window that closed while no
    // other window could take the focus: the keys then go to the window manager's own window,
    // not to the application that owned it. So the active window is watched to see it go.
    if (m_activeWindow && m_activeWindow != m_root) {
        const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(m_c, m_activeWindow, XCB_CW_EVENT_MASK, &none);
    }
    m_activeWindow = active;
    m_activeShown = active == m_root;
    if (active && active != m_root) {
        // Watched before it is looked at, so that it cannot go unseen in between.
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, active, XCB_CW_EVENT_MASK, &mask);
        xcb_get_window_attributes_reply_t *attributes
            = xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, active), nullptr);
        m_activeShown = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
        std::free(attributes);
    }
    setFront(m_activeShown ? applicationOf(active) : std::nullopt, tell);
    return true;
}

void X11FrontApplication::setFront(std::optional<RunningApplication> front, bool tell)
{
    m_front = std::move(front);
    if (tell)
        m_activated.send(m_front);
}

std::optional<RunningApplication> X11FrontApplication::applicationOf(xcb_window_t window) const
{
    auto app = x11::applicationOf(m_c, window, {m_pidAtom, m_gtkAppIdAtom, m_kdeDesktopFileAtom});
    if (app && m_displayName && !app->appId.isEmpty()) {
        if (const auto name = m_displayName(app->appId))
            app->localizedName = *name;
    }
    return app;
}

} // namespace fingora
