#include "platform/linux/dbus/DBusDistributedNotifications.h"

#include "runtime/Log.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVirtualObject>
#include <QPointer>

#include <unistd.h>

namespace fingora {

// The object a notification's method calls reach: calls of its member go to the notifications,
// anything else is left to the bus library's own answer.
class DBusDistributedNotifications::MethodCalls : public QDBusVirtualObject {
public:
    MethodCalls(DBusDistributedNotifications &owner, QString name, Address address)
        : m_owner(owner)
        , m_name(std::move(name))
        , m_address(std::move(address))
    { }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage || message.member() != m_address.member
            || (!message.interface().isEmpty() && message.interface() != m_address.interface))
            return false;
        const QList<QVariant> arguments = message.arguments();
        message.setDelayedReply(true);
        m_owner.deliverIfOwnUser({m_name, message.service(),
            arguments.isEmpty() ? QVariant() : arguments.first(), message});
        return true;
    }

    QString introspect(const QString &) const override
    {
        return QStringLiteral("<interface name=\"%1\"><method name=\"%2\">"
                              "<arg name=\"object\" type=\"s\" direction=\"in\"/></method></interface>")
            .arg(m_address.interface, m_address.member);
    }

private:
    DBusDistributedNotifications &m_owner;
    QString m_name;
    Address m_address;
};

DBusDistributedNotifications::DBusDistributedNotifications(
    QDBusConnection connection, uid_t allowedUser, QObject *parent)
    : QObject(parent)
    , m_connection(std::move(connection))
    , m_allowedUser(allowedUser)
{ }

DBusDistributedNotifications::~DBusDistributedNotifications()
{
    for (const auto &[name, calls] : m_methodCalls) {
        if (const auto a = address(name)) {
            m_connection.unregisterObject(a->path);
            m_connection.unregisterService(a->interface);
        }
    }
    for (const auto &[name, signal] : m_observers) {
        if (const auto a = address(name))
            m_connection.disconnect(
                QString(), a->path, a->interface, a->member, this, SLOT(onSignal(QDBusMessage)));
    }
    if (m_watchingSenders)
        m_connection.disconnect(QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("NameOwnerChanged"), this,
            SLOT(onNameOwnerChanged(QString, QString, QString)));
}

std::optional<DBusDistributedNotifications::Address> DBusDistributedNotifications::address(
    const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1)
        return std::nullopt;
    Address a;
    a.interface = name.left(dot);
    a.member = name.mid(dot + 1);
    a.path = QLatin1Char('/') + QString(a.interface).replace(QLatin1Char('.'), QLatin1Char('/'));
    return a;
}

Subscription DBusDistributedNotifications::observe(
    const QString &name, std::function<void(const QVariant &object)> handler)
{
    auto &signal = m_observers[name];
    if (!signal) {
        signal = std::make_unique<Signal<QVariant>>();
        const auto a = address(name);
        if (!a || !m_connection.isConnected()
            || !m_connection.connect(
                QString(), a->path, a->interface, a->member, this, SLOT(onSignal(QDBusMessage))))
            qCWarning(lcApp) << "cannot listen for" << name << "on the session bus";
        exportMethod(name);
    }
    // Each connection is asked about as it joins, before a signal of its own can come.
    if (!m_watchingSenders && m_connection.isConnected()) {
        m_watchingSenders = m_connection.connect(QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("NameOwnerChanged"), this,
            SLOT(onNameOwnerChanged(QString, QString, QString)));
    }
    return signal->connect(std::move(handler));
}

void DBusDistributedNotifications::exportMethod(const QString &name)
{
    const auto a = address(name);
    if (!a || !m_connection.isConnected())
        return;
    auto calls = std::make_unique<MethodCalls>(*this, name, *a);
    if (!m_connection.registerVirtualObject(a->path, calls.get())) {
        qCWarning(lcApp) << "cannot answer" << name << "on the session bus";
        return;
    }
    // Under a name of its own, so a caller need not know the connection's unique name.
    if (!m_connection.registerService(a->interface))
        qCWarning(lcApp) << "the session bus name" << a->interface << "is taken";
    m_methodCalls[name] = std::move(calls);
}

void DBusDistributedNotifications::onSignal(const QDBusMessage &message)
{
    const QString name = message.interface() + QLatin1Char('.') + message.member();
    if (!m_observers.contains(name))
        return;
    const QList<QVariant> arguments = message.arguments();
    deliverIfOwnUser(
        {name, message.service(), arguments.isEmpty() ? QVariant() : arguments.first(), {}});
}

void DBusDistributedNotifications::onNameOwnerChanged(
    const QString &name, const QString &oldOwner, const QString &newOwner)
{
    // A new connection; a flood of them is asked about only as far as the bound allows, the
    // rest when a message of theirs comes.
    if (name.startsWith(QLatin1Char(':')) && oldOwner.isEmpty() && newOwner == name
        && int(m_asking.size()) < maxEarlyQuestions)
        askAbout(name);
}

void DBusDistributedNotifications::deliverIfOwnUser(Delivery delivery)
{
    const Verdict known = verdictOf(delivery.sender);
    if (m_waiting.empty() && known != Verdict::unknown) {
        settle(delivery, known);
        return;
    }
    if (int(m_waiting.size()) >= maxWaiting) {
        warn(QStringLiteral("ignoring %1: too many messages wait to be judged").arg(delivery.name));
        if (delivery.call)
            m_connection.send(delivery.call->createErrorReply(
                QDBusError::LimitsExceeded, QStringLiteral("too many messages at once")));
        return;
    }
    m_waiting.push_back(std::move(delivery));
    askAbout(m_waiting.back().sender);
}

void DBusDistributedNotifications::askAbout(const QString &sender)
{
    if (verdictOf(sender) != Verdict::unknown || m_asking.contains(sender))
        return;
    m_asking.insert(sender);
    QDBusMessage query = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("GetConnectionUnixUser"));
    query << sender;
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(query), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, sender](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            m_asking.erase(sender);
            const QDBusPendingReply<uint> reply = *w;
            const bool gone = reply.isError()
                && reply.error().name()
                    == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
            if (!reply.isError())
                remember(
                    sender, reply.value() == m_allowedUser ? Verdict::ownUser : Verdict::otherUser);
            else if (gone)
                remember(sender, Verdict::gone);
            settleWaiting(reply.isError() && !gone ? sender : QString());
        });
}

void DBusDistributedNotifications::settleWaiting(const QString &unanswered)
{
    while (!m_waiting.empty()) {
        Verdict verdict = verdictOf(m_waiting.front().sender);
        if (verdict == Verdict::unknown && m_waiting.front().sender == unanswered)
            verdict = Verdict::otherUser; // the bus could not say: not delivered
        if (verdict == Verdict::unknown) {
            // Forgotten meanwhile under a flood of names: asked again.
            askAbout(m_waiting.front().sender);
            return;
        }
        const Delivery delivery = std::move(m_waiting.front());
        m_waiting.pop_front();
        settle(delivery, verdict);
    }
}

void DBusDistributedNotifications::settle(const Delivery &delivery, Verdict verdict)
{
    switch (verdict) {
    case Verdict::ownUser: {
        if (delivery.call)
            m_connection.send(delivery.call->createReply());
        const auto found = m_observers.find(delivery.name);
        if (found != m_observers.end())
            found->second->send(delivery.object);
        return;
    }
    case Verdict::gone: // nobody to answer, and whose it was cannot be known
        return;
    case Verdict::otherUser:
    case Verdict::unknown:
        warn(QStringLiteral("ignoring %1 from another user").arg(delivery.name));
        if (delivery.call)
            m_connection.send(delivery.call->createErrorReply(
                QDBusError::AccessDenied, QStringLiteral("only the same user may ask")));
        return;
    }
}

DBusDistributedNotifications::Verdict DBusDistributedNotifications::verdictOf(
    const QString &sender) const
{
    const auto found = m_known.find(sender);
    return found == m_known.end() ? Verdict::unknown : found->second;
}

void DBusDistributedNotifications::remember(const QString &sender, Verdict verdict)
{
    if (!m_known.emplace(sender, verdict).second)
        return;
    m_knownOrder.push_back(sender);
    while (int(m_knownOrder.size()) > maxKnownSenders) {
        m_known.erase(m_knownOrder.front());
        m_knownOrder.pop_front();
    }
}

void DBusDistributedNotifications::warn(const QString &line)
{
    const auto now = std::chrono::steady_clock::now();
    if (m_lastWarning && now - *m_lastWarning < std::chrono::milliseconds(warningIntervalMs)) {
        ++m_heldBack;
        return;
    }
    if (m_heldBack > 0)
        qCWarning(lcApp).noquote()
            << line << QStringLiteral("(and %1 more since the last such line)").arg(m_heldBack);
    else
        qCWarning(lcApp).noquote() << line;
    m_lastWarning = now;
    m_heldBack = 0;
}

} // namespace fingora
