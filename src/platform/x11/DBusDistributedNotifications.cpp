#include "platform/x11/DBusDistributedNotifications.h"

#include "model/core/Log.h"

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
        m_owner.deliverIfOwnUser(m_name, message.service(),
            arguments.isEmpty() ? QVariant() : arguments.first(), message);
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
    const QVariant object = arguments.isEmpty() ? QVariant() : arguments.first();
    deliverIfOwnUser(name, message.service(), object);
}

void DBusDistributedNotifications::deliverIfOwnUser(const QString &name, const QString &sender,
    const QVariant &object, const std::optional<QDBusMessage> &call)
{
    // Ask the bus who sent it; replies come back in the order asked, so deliveries keep the
    // order the signals arrived in.
    QDBusMessage query = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("GetConnectionUnixUser"));
    query << sender;
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(query), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, name, object, call](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            const QDBusPendingReply<uint> reply = *w;
            if (reply.isError() || reply.value() != m_allowedUser) {
                qCWarning(lcApp) << "ignoring" << name << "from another user";
                if (call)
                    m_connection.send(call->createErrorReply(
                        QDBusError::AccessDenied, QStringLiteral("only the same user may ask")));
                return;
            }
            if (call)
                m_connection.send(call->createReply());
            const auto found = m_observers.find(name);
            if (found != m_observers.end())
                found->second->send(object);
        });
}

} // namespace fingora
