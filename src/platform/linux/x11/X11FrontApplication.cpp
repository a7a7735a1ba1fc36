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
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                auto *property = reinterpret_cast<xcb_property_notify_event_t *>(event);
                if (property->window == m_root && property->atom == m_activeWindowAtom)
                    activeChanged = true;
            }
            std::free(event);
        }
        if (xcb_connection_has_error(m_c)) {
            m_notifier->setEnabled(false);
            return;
        }
        if (!activeChanged)
            return;
        readActiveWindow(true);
    }
}

void X11FrontApplication::readActiveWindow(bool tell)
{
    const auto window = x11::cardinalProperty(m_c, m_root, m_activeWindowAtom, XCB_ATOM_WINDOW);
    const xcb_window_t active = window.value_or(0);
    if (tell && active == m_activeWindow)
        return;
    m_activeWindow = active;
    m_front = active ? applicationOf(active) : std::nullopt;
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
