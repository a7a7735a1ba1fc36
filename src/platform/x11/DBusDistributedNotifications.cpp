#include "platform/x11/DBusDistributedNotifications.h"

#include "model/core/Log.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

#include <unistd.h>

namespace fingora {

DBusDistributedNotifications::DBusDistributedNotifications(
    QDBusConnection connection, uid_t allowedUser, QObject *parent)
    : QObject(parent)
    , m_connection(std::move(connection))
    , m_allowedUser(allowedUser)
{ }

DBusDistributedNotifications::~DBusDistributedNotifications()
{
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
    }
    return signal->connect(std::move(handler));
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

void DBusDistributedNotifications::deliverIfOwnUser(
    const QString &name, const QString &sender, const QVariant &object)
{
    // Ask the bus who sent it; replies come back in the order asked, so deliveries keep the
    // order the signals arrived in.
    QDBusMessage query = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("GetConnectionUnixUser"));
    query << sender;
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(query), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, name, object](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            const QDBusPendingReply<uint> reply = *w;
            if (reply.isError() || reply.value() != m_allowedUser) {
                qCWarning(lcApp) << "ignoring" << name << "from another user";
                return;
            }
            const auto found = m_observers.find(name);
            if (found != m_observers.end())
                found->second->send(object);
        });
}

} // namespace fingora
