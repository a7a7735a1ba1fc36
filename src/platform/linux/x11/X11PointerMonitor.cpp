#include "platform/linux/x11/X11PointerMonitor.h"

#include "platform/linux/x11/X11WindowProperties.h"
#include "platform/linux/x11/XiEventMask.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>

#include <xcb/xinput.h>

#include <cstdlib>

namespace fingora {

namespace {

// X11 counts device pixels; the rest of the program counts logical ones.
double pixelRatio()
{
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    return screen ? screen->devicePixelRatio() : 1.0;
}

// How long an answer stands without a raw event (milliseconds).
constexpr qint64 keepAnswerMs = 1000;

constexpr std::uint16_t anyButtonMask = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2
    | XCB_BUTTON_MASK_3 | XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5;

} // namespace

X11PointerMonitor::X11PointerMonitor(QByteArray display, QObject *parent)
    : QObject(parent)
{
    const auto connected = x11::connectToDisplay(display);
    if (!connected)
        return;
    m_c = connected->connection;
    m_root = connected->root;
    // Without raw events (XInput 2) the pointer can still be read; nobody hears of its moves.
    const xcb_query_extension_reply_t *xi = xcb_get_extension_data(m_c, &xcb_input_id);
    if (!xi || !xi->present)
        return;
    auto *version
        = xcb_input_xi_query_version_reply(m_c, xcb_input_xi_query_version(m_c, 2, 2), nullptr);
    const bool raw = version && version->major_version >= 2;
    std::free(version);
    if (!raw)
        return;
    m_xiOpcode = xi->major_opcode;
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readEvents(); });
}

X11PointerMonitor::~X11PointerMonitor()
{
    delete m_notifier;
    if (m_c)
        xcb_disconnect(m_c);
}

PointerState X11PointerMonitor::state() const
{
    if (!m_c)
        return {};
    // While raw events are selected, the pointer cannot have moved or changed its buttons
    // without one coming in: until then the last answer stands, and asking costs no round trip
    // to the server. A warp sends no raw event, so an answer is kept a second at most. Events
    // still in the socket wake the notifier, which drops the answer and tells the watchers;
    // only those a reply wait already read are looked for here, without a system call.
    if (m_selected && m_known) {
        if (drainEvents(false))
            QMetaObject::invokeMethod(
                const_cast<X11PointerMonitor *>(this), [this] { m_moved.send(); },
                Qt::QueuedConnection);
        if (m_known && m_knownAge.isValid() && m_knownAge.elapsed() < keepAnswerMs)
            return *m_known;
    }
    auto *reply = xcb_query_pointer_reply(m_c, xcb_query_pointer(m_c, m_root), nullptr);
    if (!reply)
        return {};
    const double ratio = pixelRatio();
    PointerState s {QPointF(reply->root_x / ratio, reply->root_y / ratio),
        (reply->mask & anyButtonMask) != 0};
    std::free(reply);
    m_known = s;
    m_knownAge.start();
    return s;
}

bool X11PointerMonitor::drainEvents(bool readSocket) const
{
    bool raw = false;
    while (xcb_generic_event_t *event
        = readSocket ? xcb_poll_for_event(m_c) : xcb_poll_for_queued_event(m_c)) {
        if ((event->response_type & 0x7f) == XCB_GE_GENERIC
            && reinterpret_cast<xcb_ge_generic_event_t *>(event)->extension == m_xiOpcode)
            raw = true;
        std::free(event);
    }
    if (raw)
        m_known.reset();
    return raw;
}

Subscription X11PointerMonitor::watch(std::function<void()> handler)
{
    Subscription inner = m_moved.connect(std::move(handler));
    select(true);
    std::weak_ptr<int> alive = m_alive;
    auto shared = std::make_shared<Subscription>(std::move(inner));
    return Subscription([this, alive, shared] {
        shared->cancel();
        if (alive.lock() && !m_moved.hasSubscribers())
            select(false);
    });
}

void X11PointerMonitor::select(bool on)
{
    if (!m_c || !m_xiOpcode || on == m_selected)
        return;
    const std::uint32_t bits = on ? std::uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_MOTION
                                        | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS
                                        | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE)
                                  : 0u;
    const x11::XiMask mask {{XCB_INPUT_DEVICE_ALL_MASTER, 1}, bits};
    xcb_input_xi_select_events(
        m_c, m_root, 1, reinterpret_cast<const xcb_input_event_mask_t *>(&mask));
    xcb_flush(m_c);
    m_selected = on;
    m_known.reset();
}

void X11PointerMonitor::readEvents()
{
    const bool moved = drainEvents(true);
    if (xcb_connection_has_error(m_c)) {
        m_notifier->setEnabled(false);
        return;
    }
    // Events selected before the last watcher left may still come in.
    if (moved && m_selected)
        m_moved.send();
}

} // namespace fingora
