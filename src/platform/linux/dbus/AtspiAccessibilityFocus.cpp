#include "platform/linux/dbus/AtspiAccessibilityFocus.h"

#include "platform/linux/dbus/DBusNames.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMap>
#include <QPointer>

namespace fingora {

namespace {

constexpr int replyTimeoutMs = 300;
constexpr int focusedStateBit = 12; // ATSPI_STATE_FOCUSED
constexpr int matchAll = 1; // ATSPI_Collection_MATCH_ALL

QDBusMessage call(const QDBusConnection &bus, const QString &service, const QString &path,
    const QString &interface, const QString &method, const QVariantList &args = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(args);
    return bus.call(message, QDBus::Block, replyTimeoutMs);
}

} // namespace

QList<std::pair<QString, QString>> AtspiAccessibilityFocus::references(const QDBusMessage &reply)
{
    QList<std::pair<QString, QString>> out;
    if (DBusNames::failed(reply))
        return out;
    const QDBusArgument array = reply.arguments().constFirst().value<QDBusArgument>();
    if (array.currentType() != QDBusArgument::ArrayType)
        return out;
    array.beginArray();
    while (!array.atEnd()) {
        QString service;
        QDBusObjectPath path;
        array.beginStructure();
        array >> service >> path;
        array.endStructure();
        out.append({service, path.path()});
    }
    array.endArray();
    return out;
}

AtspiAccessibilityFocus::AtspiAccessibilityFocus(QDBusConnection sessionBus)
    : m_sessionBus(std::move(sessionBus))
    , m_connectionName(
          QStringLiteral("fingora-a11y-%1").arg(reinterpret_cast<quintptr>(this), 0, 16))
{ }

AtspiAccessibilityFocus::~AtspiAccessibilityFocus()
{
    std::lock_guard lock(m_lock);
    if (m_bus)
        QDBusConnection::disconnectFromBus(m_connectionName);
}

std::optional<bool> AtspiAccessibilityFocus::busReachable() const
{
    const int reachable = m_reachable;
    if (reachable < 0)
        return std::nullopt;
    return reachable == 1;
}

std::optional<QDBusConnection> AtspiAccessibilityFocus::bus()
{
    std::lock_guard lock(m_lock);
    if (m_bus && m_bus->isConnected())
        return m_bus;
    // A connection that broke is no longer an answer; the first one being made is none yet.
    if (m_reachable == 1)
        m_reachable = 0;
    const auto unreachable = [this] {
        m_reachable = 0;
        return std::nullopt;
    };
    if (!m_sessionBus.isConnected())
        return unreachable();
    const QDBusMessage reply
        = call(m_sessionBus, QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    if (DBusNames::failed(reply)) {
        // A launcher still starting (activated by this very call) gives no reply in time: that
        // is no answer yet.
        if (m_reachable < 0 && reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply"))
            return std::nullopt;
        return unreachable();
    }
    const QString address = reply.arguments().constFirst().toString();
    if (m_bus)
        QDBusConnection::disconnectFromBus(m_connectionName);
    m_bus.reset();
    QDBusConnection connection = QDBusConnection::connectToBus(address, m_connectionName);
    if (!connection.isConnected()) {
        QDBusConnection::disconnectFromBus(m_connectionName);
        return unreachable();
    }
    connection.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
        QStringLiteral("StateChanged"), this, SLOT(onStateChanged(QDBusMessage)));
    // Applications report focus changes only once someone listens for them.
    const QString event = QStringLiteral("object:state-changed:focused");
    const QString registryPath = QStringLiteral("/org/a11y/atspi/registry");
    const QString registryInterface = QStringLiteral("org.a11y.atspi.Registry");
    const QDBusMessage registered = call(connection, DBusNames::atspiRegistry, registryPath,
        registryInterface, QStringLiteral("RegisterEvent"), {event, QStringList(), QString()});
    if (registered.type() == QDBusMessage::ErrorMessage) // registries before 2.44 take one
        call(connection, DBusNames::atspiRegistry, registryPath, registryInterface,
            QStringLiteral("RegisterEvent"), {event});
    m_focused.clear();
    m_lastFocusedService.clear();
    m_pids.clear();
    m_noCollection.clear();
    ++m_focusChanges; // focus events sent before this connection listened were missed
    m_bus = connection;
    m_reachable = 1;
    return m_bus;
}

std::optional<Subscription> AtspiAccessibilityFocus::observeFocus(
    std::int64_t pid, std::function<void()> changed)
{
    if (!bus())
        return std::nullopt;
    const int id = m_nextObserver++;
    m_observers.emplace(id, Observer {pid, std::move(changed)});
    QPointer<AtspiAccessibilityFocus> self(this);
    return Subscription([self, id] {
        if (self)
            self->m_observers.erase(id);
    });
}

void AtspiAccessibilityFocus::onStateChanged(const QDBusMessage &message)
{
    const QVariantList args = message.arguments();
    if (args.size() < 2 || args.at(0).toString() != QLatin1String("focused"))
        return;
    const bool gained = args.at(1).toInt() != 0;
    const QString service = message.service();
    {
        std::lock_guard lock(m_lock);
        if (gained) {
            m_focused.insert(service, Element {service, message.path()});
            m_lastFocusedService = service;
        } else if (m_focused.value(service).path == message.path()) {
            m_focused.remove(service);
        }
    }
    ++m_focusChanges;
    notify();
}

void AtspiAccessibilityFocus::notify()
{
    // Every watcher is told, whichever process sent the change: the element that has the focus
    // now may be served by another process than the window's (browsers, toolkit bridges), and a
    // check too many costs less than a password field missed.
    std::vector<std::function<void()>> toTell;
    for (const auto &[id, observer] : m_observers)
        toTell.push_back(observer.changed);
    for (const auto &changed : toTell)
        changed();
}

std::optional<std::int64_t> AtspiAccessibilityFocus::pidOf(
    const QDBusConnection &bus, const QString &service)
{
    {
        std::lock_guard lock(m_lock);
        if (auto it = m_pids.constFind(service); it != m_pids.cend())
            return *it;
    }
    const QDBusMessage reply = call(bus, QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("GetConnectionUnixProcessID"), {service});
    if (DBusNames::failed(reply))
        return std::nullopt;
    const std::int64_t pid = reply.arguments().constFirst().toLongLong();
    std::lock_guard lock(m_lock);
    m_pids.insert(service, pid);
    return pid;
}

std::optional<AtspiAccessibilityFocus::Element> AtspiAccessibilityFocus::searchFocused(
    const QDBusConnection &bus, const QString &service, bool &failed)
{
    // In the tree's own order: the GTK bridge answers no other order with anything.
    constexpr uint canonicalOrder = 1;
    QDBusArgument rule;
    rule.beginStructure();
    rule << QList<int> {1 << focusedStateBit, 0} << matchAll;
    rule << QMap<QString, QString>() << matchAll;
    rule << QList<int>() << matchAll;
    rule << QStringList() << matchAll;
    rule << false;
    rule.endStructure();
    {
        std::lock_guard lock(m_lock);
        if (m_noCollection.contains(service)) {
            failed = true;
            return std::nullopt;
        }
    }
    const QDBusMessage reply
        = call(bus, service, DBusNames::atspiRootPath, QStringLiteral("org.a11y.atspi.Collection"),
            QStringLiteral("GetMatches"), {QVariant::fromValue(rule), canonicalOrder, 1, true});
    failed = DBusNames::failed(reply);
    // A unique bus name is one connection of one process: what it lacks now it always lacks.
    if (reply.type() == QDBusMessage::ErrorMessage
        && (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownObject")
            || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")
            || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownInterface"))) {
        std::lock_guard lock(m_lock);
        m_noCollection.insert(service);
    }
    const auto found = references(reply);
    if (found.isEmpty())
        return std::nullopt;
    return Element {found.constFirst().first, found.constFirst().second};
}

std::optional<bool> AtspiAccessibilityFocus::holdsFocus(
    const QDBusConnection &bus, const Element &element)
{
    const QDBusMessage reply = call(bus, element.service, element.path,
        DBusNames::atspiAccessible, QStringLiteral("GetState"));
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QString error = reply.errorName();
        if (error == QLatin1String("org.freedesktop.DBus.Error.NoReply")
            || error == QLatin1String("org.freedesktop.DBus.Error.Timeout")
            || error == QLatin1String("org.freedesktop.DBus.Error.TimedOut"))
            return std::nullopt; // busy: it cannot say now
        // Gone (a closed window's element, an application that quit): it holds nothing.
        std::lock_guard lock(m_lock);
        if (m_focused.value(element.service).path == element.path)
            m_focused.remove(element.service);
        return false;
    }
    if (DBusNames::failed(reply))
        return std::nullopt;
    const QDBusArgument array = reply.arguments().constFirst().value<QDBusArgument>();
    if (array.currentType() != QDBusArgument::ArrayType)
        return std::nullopt;
    QList<uint> words;
    array >> words;
    return !words.isEmpty() && (words.constFirst() & (1u << focusedStateBit)) != 0;
}

std::optional<AtspiAccessibilityFocus::Element> AtspiAccessibilityFocus::focusedIn(
    const QDBusConnection &bus, std::int64_t pid, std::optional<bool> &registered, bool &unknown)
{
    QHash<QString, Element> focused;
    QString last;
    {
        std::lock_guard lock(m_lock);
        focused = m_focused;
        last = m_lastFocusedService;
    }
    registered = false;
    unknown = false;
    // The element the application last reported focused, if it still holds the focus: one
    // short call. Its report of a newer focus may still be on its way, so it is asked.
    std::optional<Element> reported;
    if (focused.contains(last) && pidOf(bus, last) == pid) {
        reported = focused.value(last);
    } else {
        for (auto it = focused.cbegin(); it != focused.cend() && !reported; ++it) {
            if (pidOf(bus, it.key()) == pid)
                reported = it.value();
        }
    }
    std::optional<bool> reportedHolds;
    if (reported) {
        registered = true;
        reportedHolds = holdsFocus(bus, *reported);
        if (reportedHolds == true)
            return reported;
    }
    // Otherwise its tree is searched for the element that holds the focus.
    const QDBusMessage children = call(bus, DBusNames::atspiRegistry, DBusNames::atspiRootPath,
        DBusNames::atspiAccessible, QStringLiteral("GetChildren"));
    if (DBusNames::failed(children)) {
        registered.reset();
        return std::nullopt;
    }
    bool searchFailed = false;
    for (const auto &[service, path] : references(children)) {
        if (pidOf(bus, service) == pid) {
            registered = true;
            bool failed = false;
            if (auto element = searchFocused(bus, service, failed))
                return element;
            searchFailed = searchFailed || failed;
        }
    }
    // The focus left the element last reported, or that one did not answer, and the tree could
    // not be searched: where the focus is now cannot be told.
    unknown = reported && (searchFailed || !reportedHolds.has_value());
    return std::nullopt;
}

std::optional<std::int64_t> AtspiAccessibilityFocus::processOf(const QString &service)
{
    const auto connection = bus();
    if (!connection)
        return std::nullopt;
    return pidOf(*connection, service);
}

std::optional<std::pair<QString, QString>> AtspiAccessibilityFocus::focusedElementOf(
    std::optional<std::int64_t> pid)
{
    const auto connection = bus();
    if (!connection)
        return std::nullopt;
    std::optional<Element> element;
    if (pid) {
        std::optional<bool> registered;
        bool unknown = false;
        element = focusedIn(*connection, *pid, registered, unknown);
    } else {
        // The focus of the whole desktop: the element last seen taking it while it holds it.
        std::lock_guard lock(m_lock);
        if (m_focused.contains(m_lastFocusedService))
            element = m_focused.value(m_lastFocusedService);
    }
    if (!element)
        return std::nullopt;
    return std::make_pair(element->service, element->path);
}

FocusedField AtspiAccessibilityFocus::focusedField(std::optional<std::int64_t> pid)
{
    const auto connection = bus();
    if (!connection)
        return FocusedField::unreachable;
    std::optional<Element> element;
    std::optional<bool> registered = true;
    bool unknown = false;
    if (pid)
        element = focusedIn(*connection, *pid, registered, unknown);
    if (!registered)
        return FocusedField::unreachable;
    if (unknown)
        return FocusedField::unknown;
    if (!element) {
        // Nothing focused found in that process: the focus of the whole desktop, which is the
        // element last seen taking it while it still holds it.
        std::lock_guard lock(m_lock);
        if (m_focused.contains(m_lastFocusedService))
            element = m_focused.value(m_lastFocusedService);
    }
    if (element) {
        const QDBusMessage reply = call(*connection, element->service, element->path,
            DBusNames::atspiAccessible, QStringLiteral("GetRole"));
        if (!DBusNames::failed(reply)
            && reply.arguments().constFirst().toUInt() == passwordTextRole)
            return FocusedField::password;
    }
    if (!element && m_focusRequired)
        return FocusedField::unknown;
    return *registered ? FocusedField::plain : FocusedField::noTree;
}

} // namespace fingora
