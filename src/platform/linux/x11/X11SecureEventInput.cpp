#include "platform/linux/x11/X11SecureEventInput.h"

#include "platform/linux/dbus/DBusNames.h"
#include "platform/linux/x11/X11WindowProperties.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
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
        // Passphrase and keyring prompts.
        QStringLiteral("pinentry"),
        QStringLiteral("gcr-prompter"),
        QStringLiteral("kwalletd"),
        QStringLiteral("ksecretd"),
        // Polkit agents of the desktops.
        QStringLiteral("polkit-gnome-authentication-agent-1"),
        QStringLiteral("polkit-kde-authentication-agent-1"),
        QStringLiteral("org.kde.polkit-kde-authentication-agent-1"),
        QStringLiteral("polkit-mate-authentication-agent-1"),
        QStringLiteral("lxpolkit"),
        QStringLiteral("lxqt-policykit-agent"),
        QStringLiteral("xfce-polkit"),
        QStringLiteral("xfce4-polkit"),
        QStringLiteral("budgie-polkit-dialog"),
        QStringLiteral("dde-polkit-agent"),
        QStringLiteral("ukui-polkit"),
        QStringLiteral("io.elementary.desktop.agent-polkit"),
        // Askpass and su prompts.
        QStringLiteral("ssh-askpass"),
        QStringLiteral("x11-ssh-askpass"),
        QStringLiteral("gnome-ssh-askpass"),
        QStringLiteral("ksshaskpass"),
        QStringLiteral("lxqt-openssh-askpass"),
        QStringLiteral("lxqt-sudo"),
        QStringLiteral("kdesu"),
        QStringLiteral("gksu"),
        // Screen lockers.
        QStringLiteral("i3lock"),
        QStringLiteral("xsecurelock"),
        QStringLiteral("xscreensaver"),
        QStringLiteral("slock"),
        QStringLiteral("xtrlock"),
        QStringLiteral("light-locker"),
        QStringLiteral("kscreenlocker_greet"),
        QStringLiteral("xfce4-screensaver"),
        QStringLiteral("mate-screensaver"),
        QStringLiteral("cinnamon-screensaver"),
        QStringLiteral("gnome-screensaver"),
    };
    return classes;
}

X11SecureEventInput::X11SecureEventInput(
    QByteArray display, QDBusConnection sessionBus, QDBusConnection systemBus)
    : m_sessionBus(std::move(sessionBus))
    , m_systemBus(std::move(systemBus))
    , m_display(std::move(display))
{
    watchScreenSaver();
    watchLoginSession();
    m_grabSettle.setSingleShot(true);
    m_grabSettle.setInterval(grabSettleMs);
    connect(&m_grabSettle, &QTimer::timeout, this, [this] { judgeGrab(); });
    if (connectDisplay())
        askServer(); // a prompt or locker may hold the keyboard since before we started
}

X11SecureEventInput::~X11SecureEventInput()
{
    delete m_notifier;
    if (m_c)
        xcb_disconnect(m_c);
}

bool X11SecureEventInput::connectDisplay()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_c)
        xcb_disconnect(m_c);
    m_c = nullptr;
    const auto connected = x11::connectToDisplay(m_display);
    if (!connected)
        return false;
    m_c = connected->connection;
    m_root = connected->root;
    m_pidAtom = x11::internAtom(m_c, "_NET_WM_PID");
    // The root's focus changes tell of grabs while no window has the focus, or while the
    // grab is taken on the root itself; new top-levels are watched as they come.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE;
    xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
    // Off the screen, it takes no input and shows nothing; the server need only find it mapped.
    m_probeWindow = xcb_generate_id(m_c);
    const std::uint32_t overrideRedirect = 1;
    xcb_create_window(m_c, 0, m_probeWindow, m_root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    xcb_map_window(m_c, m_probeWindow);
    if (auto *tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_root), nullptr)) {
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            watchFocusOf(children[i]);
        std::free(tree);
    }
    xcb_flush(m_c);
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readEvents(); });
    scanWindows();
    readEvents(); // anything that came in during the first scan
    return true;
}

void X11SecureEventInput::watchFocusOf(xcb_window_t window)
{
    if (window == m_probeWindow)
        return;
    // Only this connection's own selection on the window changes.
    const std::uint32_t focus = XCB_EVENT_MASK_FOCUS_CHANGE;
    xcb_change_window_attributes(m_c, window, XCB_CW_EVENT_MASK, &focus);
}

void X11SecureEventInput::keySourceRestarted()
{
    if (!m_c || xcb_connection_has_error(m_c)) {
        m_grabbed = false;
        m_grabPending = false;
        m_foreignGrab = false;
        m_grabSettle.stop();
        if (!connectDisplay()) {
            m_changed.send();
            return;
        }
    }
    askServer();
}

void X11SecureEventInput::askServer()
{
    const GrabProbe answer = probeGrab();
    if (m_grabPending)
        return; // a grab began: judged in its own turn
    if (answer == GrabProbe::held && !m_grabbed)
        grabBegan(); // judged as one seen beginning now: ours, or another program's
    else if (answer == GrabProbe::free)
        grabEnded();
}

X11SecureEventInput::GrabProbe X11SecureEventInput::probeGrab()
{
    if (!m_c || xcb_connection_has_error(m_c))
        return GrabProbe::unknown;
    readEvents(); // what came before the probe counts as it is
    const xcb_grab_keyboard_cookie_t grab = xcb_grab_keyboard(
        m_c, 0, m_probeWindow, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    auto *reply = xcb_grab_keyboard_reply(m_c, grab, nullptr);
    const std::uint8_t status = reply ? reply->status : std::uint8_t(XCB_GRAB_STATUS_FROZEN);
    std::free(reply);
    if (status == XCB_GRAB_STATUS_ALREADY_GRABBED)
        return GrabProbe::held;
    if (status != XCB_GRAB_STATUS_SUCCESS)
        return GrabProbe::unknown;
    // Let go at once; the round trip brings every focus change the grab and its end made.
    const xcb_void_cookie_t ungrab = xcb_ungrab_keyboard(m_c, XCB_CURRENT_TIME);
    m_probeGrabSequence = grab.sequence;
    m_probeUngrabSequence = ungrab.sequence;
    std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    readEvents();
    return GrabProbe::free;
}

bool X11SecureEventInput::isProbeEcho(const xcb_generic_event_t *event, std::uint8_t mode) const
{
    // An event carries the number of the last request of ours the server had read when it was
    // made. No other grab can begin while the probe holds the keyboard, nor end right after
    // it let go: a grab or end with those numbers is the probe's own.
    if (mode == XCB_NOTIFY_MODE_GRAB || mode == XCB_NOTIFY_MODE_WHILE_GRABBED)
        return event->full_sequence == m_probeGrabSequence;
    if (mode == XCB_NOTIFY_MODE_UNGRAB)
        return event->full_sequence == m_probeUngrabSequence;
    return false;
}

bool X11SecureEventInput::isSecureEventInputEnabled() const
{
    return m_screenSaverActive || m_lockedHint || m_prompt.has_value() || m_foreignGrab;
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
    // Only the name's owner is heard, and even it only says that something changed: any client
    // on the bus can send a signal of that name, so the state is always asked of the owner.
    m_sessionBus.connect(screenSaverInterface, QString(), screenSaverInterface,
        QStringLiteral("ActiveChanged"), this, SLOT(onScreenSaverActiveChanged(bool)));
    auto *owner = new QDBusServiceWatcher(screenSaverInterface, m_sessionBus,
        QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { askScreenSaver(); });
    askScreenSaver();
}

void X11SecureEventInput::askScreenSaver()
{
    const QDBusMessage ask = QDBusMessage::createMethodCall(screenSaverInterface,
        QStringLiteral("/org/freedesktop/ScreenSaver"), screenSaverInterface,
        QStringLiteral("GetActive"));
    // Until the answer comes the state counts as unknown; only the newest answer counts.
    ++m_pendingAnswers;
    const std::uint64_t asked = ++m_screenSaverAsks;
    auto *watcher = new QDBusPendingCallWatcher(m_sessionBus.asyncCall(ask, 1000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, asked](QDBusPendingCallWatcher *w) {
            const QDBusPendingReply<bool> reply = *w;
            if (reply.isValid() && asked == m_screenSaverAsks)
                m_screenSaverActive = reply.value();
            --m_pendingAnswers;
            w->deleteLater();
            m_changed.send();
        });
    m_changed.send();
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
        --m_pendingAnswers; // the hint's own ask counts from here
        askLockedHint();
    });
}

void X11SecureEventInput::askLockedHint()
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        loginService, m_loginSessionPath, DBusNames::properties, QStringLiteral("Get"));
    get.setArguments(
        {QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("LockedHint")});
    ++m_pendingAnswers;
    const std::uint64_t asked = ++m_lockedHintAsks;
    auto *hint = new QDBusPendingCallWatcher(m_systemBus.asyncCall(get, 1000), this);
    connect(hint, &QDBusPendingCallWatcher::finished, this,
        [this, asked](QDBusPendingCallWatcher *h) {
            const QDBusPendingReply<QDBusVariant> value = *h;
            if (value.isValid() && asked == m_lockedHintAsks)
                m_lockedHint = value.value().variant().toBool();
            --m_pendingAnswers;
            h->deleteLater();
            m_changed.send();
        });
    m_changed.send();
}

void X11SecureEventInput::onScreenSaverActiveChanged(bool active)
{
    // Locking is believed at once; unlocking only once the owner says so when asked.
    if (active)
        m_screenSaverActive = true;
    askScreenSaver();
}

void X11SecureEventInput::onLoginSessionPropertiesChanged(
    const QString &interface, const QVariantMap &changed, const QStringList &invalidated)
{
    const QString hint = QStringLiteral("LockedHint");
    if (interface != QLatin1String("org.freedesktop.login1.Session")
        || (!changed.contains(hint) && !invalidated.contains(hint)))
        return;
    // As with the screen saver: a lock is believed at once, an unlock only when asked.
    if (changed.value(hint).toBool())
        m_lockedHint = true;
    askLockedHint();
}

void X11SecureEventInput::readEvents()
{
    if (!m_c)
        return;
    // A scan waits for replies, and events arriving meanwhile are queued inside xcb where the
    // socket notifier cannot see them: drain until nothing is left.
    for (;;) {
        bool windowsChanged = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
            switch (event->response_type & 0x7f) {
            case XCB_CREATE_NOTIFY: {
                const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                if (created->parent == m_root)
                    watchFocusOf(created->window);
                break;
            }
            case XCB_REPARENT_NOTIFY: {
                const auto *moved = reinterpret_cast<xcb_reparent_notify_event_t *>(event);
                if (moved->parent == m_root)
                    watchFocusOf(moved->window);
                windowsChanged = true;
                break;
            }
            case XCB_MAP_NOTIFY:
            case XCB_UNMAP_NOTIFY:
            case XCB_DESTROY_NOTIFY:
                windowsChanged = true;
                break;
            case XCB_FOCUS_IN:
            case XCB_FOCUS_OUT: {
                const auto *f = reinterpret_cast<xcb_focus_in_event_t *>(event);
                // Changes below the pointer are the pointer's, not the keyboard's.
                if (f->detail != XCB_NOTIFY_DETAIL_POINTER && !isProbeEcho(event, f->mode))
                    focusModeSeen(f->mode);
                break;
            }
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

void X11SecureEventInput::focusModeSeen(std::uint8_t mode)
{
    switch (mode) {
    case XCB_NOTIFY_MODE_GRAB:
        // Made only when a grab begins: a new one, even where one was believed to hold.
        grabBegan();
        break;
    case XCB_NOTIFY_MODE_WHILE_GRABBED:
        if (!m_grabbed)
            grabBegan(); // its beginning went unseen
        break;
    default:
        // A plain change, or the focus returning at a grab's end: no grab holds.
        grabEnded();
        break;
    }
}

void X11SecureEventInput::grabBegan()
{
    m_grabbed = true;
    // Whose grab it is is judged a moment later too, when this program's input source has
    // surely recorded a grab of its own; until then keys wait.
    m_ownWhenBegun = m_isOwnGrab && m_isOwnGrab();
    m_grabPending = true;
    m_grabSettle.start();
    m_changed.send();
}

void X11SecureEventInput::grabEnded()
{
    if (!m_grabbed && !m_grabPending && !m_foreignGrab)
        return;
    m_grabSettle.stop();
    m_grabbed = false;
    m_grabPending = false;
    m_foreignGrab = false;
    m_changed.send();
}

void X11SecureEventInput::judgeGrab()
{
    readEvents(); // the grab may have ended already
    if (!m_grabPending)
        return;
    m_grabPending = false;
    if (m_ownWhenBegun || (m_isOwnGrab && m_isOwnGrab())) {
        m_foreignGrab = false;
        m_changed.send();
        return;
    }
    const GrabProbe answer = probeGrab();
    if (m_grabPending)
        return; // another grab began meanwhile: judged in its own turn
    // Free: it ended where no watched window heard of it (the focus moved on meanwhile).
    m_grabbed = answer != GrabProbe::free;
    m_foreignGrab = m_grabbed;
    m_changed.send();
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
