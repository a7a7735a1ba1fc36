#include "platform/linux/x11/X11GlobalMouseMonitor.h"

#include "platform/linux/x11/X11ScreenScale.h"
#include "platform/linux/x11/X11WindowProperties.h"
#include "platform/linux/x11/XiEventMask.h"

#include <QSocketNotifier>

#include <xcb/xinput.h>

#include <cstdlib>

namespace fingora {

X11GlobalMouseMonitor::X11GlobalMouseMonitor(
    const X11ScreenScale &scale, std::int64_t ownPid, WindowAt windowAt, QByteArray display)
    : m_scale(scale)
    , m_ownPid(ownPid)
    , m_windowAt(std::move(windowAt))
    , m_display(std::move(display))
{ }

X11GlobalMouseMonitor::~X11GlobalMouseMonitor()
{
    delete m_notifier;
    if (m_c)
        xcb_disconnect(m_c);
}

bool X11GlobalMouseMonitor::connectOnce()
{
    if (m_c)
        return true;
    const auto connected = x11::connectToDisplay(m_display);
    if (!connected)
        return false;
    xcb_connection_t *c = connected->connection;
    const xcb_query_extension_reply_t *xi = xcb_get_extension_data(c, &xcb_input_id);
    auto *version = xi && xi->present
        ? xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr)
        : nullptr;
    const bool usable = version
        && (version->major_version > 2
            || (version->major_version == 2 && version->minor_version >= 2));
    std::free(version);
    if (!usable) {
        xcb_disconnect(c);
        return false;
    }
    m_c = c;
    m_root = connected->root;
    m_xiOpcode = xi->major_opcode;
    m_pidAtom = x11::internAtom(m_c, "_NET_WM_PID");
    m_wmStateAtom = x11::internAtom(m_c, "WM_STATE");
    const x11::XiMask mask {{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
    xcb_input_xi_select_events(m_c, m_root, 1, &mask.head);
    xcb_flush(m_c);
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readEvents(); });
    return true;
}

std::optional<Subscription> X11GlobalMouseMonitor::monitor(
    std::function<void(const GlobalMouseEvent &)> handler)
{
    if (!connectOnce())
        return std::nullopt;
    return m_events.connect(std::move(handler));
}

void X11GlobalMouseMonitor::readEvents()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
        const bool raw = (event->response_type & 0x7f) == XCB_GE_GENERIC
            && reinterpret_cast<xcb_ge_generic_event_t *>(event)->extension == m_xiOpcode
            && reinterpret_cast<xcb_ge_generic_event_t *>(event)->event_type
                == XCB_INPUT_RAW_BUTTON_PRESS;
        const std::uint32_t button
            = raw ? reinterpret_cast<xcb_input_raw_button_press_event_t *>(event)->detail : 0;
        std::free(event);
        if (!raw || button == 2 || button > 7 || !m_events.hasSubscribers())
            continue;
        auto *pointer = xcb_query_pointer_reply(m_c, xcb_query_pointer(m_c, m_root), nullptr);
        if (!pointer)
            continue;
        const QPointF device(pointer->root_x, pointer->root_y);
        const xcb_window_t child = pointer->child;
        std::free(pointer);
        // A press on one of this program's own windows (they carry its process id) is not
        // another application's. Under a manager that reparents, the root's child there is
        // the frame; the process is the framed client's.
        if (child && x11::processOfTopLevel(m_c, child, m_pidAtom, m_wmStateAtom) == m_ownPid)
            continue;
        GlobalMouseEvent e;
        e.locationAX = m_scale.toLogical(device);
        if (button == 1 || button == 3) {
            e.type = button == 1 ? GlobalMouseEvent::Type::leftMouseDown
                                 : GlobalMouseEvent::Type::rightMouseDown;
            e.windowNumber = m_windowAt ? m_windowAt(e.locationAX) : 0;
        } else {
            e.type = GlobalMouseEvent::Type::scrollWheel;
            e.deltaY = (button == 4 || button == 5) ? 1 : 0;
            e.deltaX = (button == 6 || button == 7) ? 1 : 0;
        }
        m_events.send(e);
    }
    if (xcb_connection_has_error(m_c))
        m_notifier->setEnabled(false);
}

} // namespace fingora
