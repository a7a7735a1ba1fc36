#include "platform/x11/X11SecureEventInput.h"

#include "platform/x11/DBusNames.h"
#include "platform/x11/X11WindowProperties.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace fingora {

namespace {

const QString screenSaverInterface = QStringLiteral("org.freedesktop.ScreenSaver");
const QString loginService = QStringLiteral("org.freedesktop.login1");

bool isPrompt(const x11::WindowClass &windowClass)
{
    for (const QString &known : X11SecureEventInput::passwordPromptClasses()) {
        if (windowClass.instance.startsWith(known, Qt::CaseInsensitive)
            || windowClass.className.startsWith(known, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

const QStringList &X11SecureEventInput::passwordPromptClasses()
{
    static const QStringList classes {
        QStringLiteral("pinentry"),
        QStringLiteral("gcr-prompter"),
        QStringLiteral("polkit-gnome-authentication-agent-1"),
        QStringLiteral("polkit-kde-authentication-agent-1"),
        QStringLiteral("polkit-mate-authentication-agent-1"),
        QStringLiteral("lxpolkit"),
        QStringLiteral("ssh-askpass"),
        QStringLiteral("x11-ssh-askpass"),
        QStringLiteral("ksshaskpass"),
        QStringLiteral("i3lock"),
        QStringLiteral("xsecurelock"),
        QStringLiteral("xscreensaver"),
    };
    return classes;
}

X11SecureEventInput::X11SecureEventInput(
    QByteArray display, QDBusConnection sessionBus, QDBusConnection systemBus)
    : m_sessionBus(std::move(sessionBus))
    , m_systemBus(std::move(systemBus))
{
    watchScreenSaver();
    watchLoginSession();

    const auto connected = x11::connectToDisplay(display);
    if (!connected)
        return;
    m_c = connected->connection;
    m_root = connected->root;
    m_pidAtom = x11::internAtom(m_c, "_NET_WM_PID");
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_c);
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readEvents(); });
    scanWindows();
    readEvents(); // anything that came in during the first scan
}

X11SecureEventInput::~X11SecureEventInput()
{
    delete m_notifier;
    if (m_c)
        xcb_disconnect(m_c);
}

bool X11SecureEventInput::isSecureEventInputEnabled() const
{
    return m_screenSaverActive || m_lockedHint || m_prompt.has_value();
}

std::optional<RunningApplication> X11SecureEventInput::secureInputHolder() const
{
    return m_prompt;
}

Subscription X11SecureEventInput::onChange(std::function<void()> changed)
{
    return m_changed.connect(std::move(changed));
}

void X11SecureEventInput::watchScreenSaver()
{
    if (!m_sessionBus.isConnected())
        return;
    m_sessionBus.connect(QString(), QString(), screenSaverInterface,
        QStringLiteral("ActiveChanged"), this, SLOT(onScreenSaverActiveChanged(bool)));
    const QDBusMessage ask = QDBusMessage::createMethodCall(screenSaverInterface,
        QStringLiteral("/org/freedesktop/ScreenSaver"), screenSaverInterface,
        QStringLiteral("GetActive"));
    ++m_pendingAnswers;
    auto *watcher = new QDBusPendingCallWatcher(m_sessionBus.asyncCall(ask, 1000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<bool> reply = *w;
        if (reply.isValid())
            m_screenSaverActive = reply.value();
        --m_pendingAnswers;
        w->deleteLater();
        m_changed.send();
    });
}

void X11SecureEventInput::watchLoginSession()
{
    if (!m_systemBus.isConnected())
        return;
    const QDBusMessage ask
        = QDBusMessage::createMethodCall(loginService, QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("GetSessionByPID"));
    QDBusMessage withPid = ask;
    withPid.setArguments({static_cast<uint>(::getpid())});
    ++m_pendingAnswers; // until the session's LockedHint is read, or there is none
    auto *watcher = new QDBusPendingCallWatcher(m_systemBus.asyncCall(withPid, 1000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (!reply.isValid()) {
            // Not in a logind session: only the screen saver and windows count.
            --m_pendingAnswers;
            m_changed.send();
            return;
        }
        m_loginSessionPath = reply.value().path();
        m_systemBus.connect(loginService, m_loginSessionPath, DBusNames::properties,
            QStringLiteral("PropertiesChanged"), this,
            SLOT(onLoginSessionPropertiesChanged(QString, QVariantMap, QStringList)));
        QDBusMessage get = QDBusMessage::createMethodCall(
            loginService, m_loginSessionPath, DBusNames::properties, QStringLiteral("Get"));
        get.setArguments(
            {QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("LockedHint")});
        auto *hint = new QDBusPendingCallWatcher(m_systemBus.asyncCall(get, 1000), this);
        connect(hint, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *h) {
            const QDBusPendingReply<QDBusVariant> value = *h;
            if (value.isValid())
                m_lockedHint = value.value().variant().toBool();
            --m_pendingAnswers;
            h->deleteLater();
            m_changed.send();
        });
    });
}

void X11SecureEventInput::onScreenSaverActiveChanged(bool active)
{
    m_screenSaverActive = active;
    m_changed.send();
}

void X11SecureEventInput::onLoginSessionPropertiesChanged(
    const QString &interface, const QVariantMap &changed, const QStringList &invalidated)
{
    Q_UNUSED(invalidated);
    if (interface == QLatin1String("org.freedesktop.login1.Session")
        && changed.contains(QStringLiteral("LockedHint"))) {
        m_lockedHint = changed.value(QStringLiteral("LockedHint")).toBool();
        m_changed.send();
    }
}

void X11SecureEventInput::readEvents()
{
    // A scan waits for replies, and events arriving meanwhile are queued inside xcb where the
    // socket notifier cannot see them: drain until nothing is left.
    for (;;) {
        bool windowsChanged = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
            switch (event->response_type & 0x7f) {
            case XCB_MAP_NOTIFY:
            case XCB_UNMAP_NOTIFY:
            case XCB_DESTROY_NOTIFY:
            case XCB_REPARENT_NOTIFY:
                windowsChanged = true;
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
        if (!windowsChanged)
            return;
        scanWindows();
    }
}

void X11SecureEventInput::scanWindows()
{
    std::optional<RunningApplication> found;
    auto *tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_root), nullptr);
    if (!tree)
        return;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    cookies.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        cookies.push_back(xcb_get_window_attributes(m_c, children[i]));
    int read = 0;
    for (; read < count && !found; ++read) {
        const int i = read;
        auto *attributes
            = xcb_get_window_attributes_reply(m_c, cookies[static_cast<size_t>(i)], nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (!viewable)
            continue;
        // The top-level itself (override-redirect prompts) or the client inside a frame.
        std::vector<xcb_window_t> candidates {children[i]};
        if (auto *inner = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, children[i]), nullptr)) {
            const xcb_window_t *innerChildren = xcb_query_tree_children(inner);
            for (int k = 0; k < xcb_query_tree_children_length(inner); ++k)
                candidates.push_back(innerChildren[k]);
            std::free(inner);
        }
        for (xcb_window_t window : candidates) {
            const auto windowClass = x11::windowClass(m_c, window);
            if (!windowClass || !isPrompt(*windowClass))
                continue;
            RunningApplication app;
            app.pid = x11::cardinalProperty(m_c, window, m_pidAtom, XCB_ATOM_CARDINAL).value_or(0);
            app.appId = windowClass->instance.toLower();
            app.localizedName = windowClass->className;
            found = app;
            break;
        }
    }
    for (; read < count; ++read) // answers no longer needed
        xcb_discard_reply(m_c, cookies[static_cast<size_t>(read)].sequence);
    std::free(tree);
    if (found == m_prompt)
        return;
    m_prompt = found;
    m_changed.send();
}

} // namespace fingora
