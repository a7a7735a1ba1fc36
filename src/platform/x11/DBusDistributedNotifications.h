#pragma once
// Distributed notifications as D-Bus signals on the session bus: the name
// "com.fingora.app.homeRowCoachPreview" is the signal "homeRowCoachPreview" of the interface
// "com.fingora.app" on the object "/com/fingora/app", its object the signal's first argument.
// Only signals sent by a connection of our own user are delivered.

#include "model/core/Signal.h"
#include "platform/ports/DistributedNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <map>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <unistd.h>

namespace fingora {

class DBusDistributedNotifications : public QObject, public DistributedNotifications {
    Q_OBJECT
public:
    // `allowedUser` is the user whose connections may post; our own by default.
    explicit DBusDistributedNotifications(
        QDBusConnection connection = QDBusConnection::sessionBus(), uid_t allowedUser = ::getuid(),
        QObject *parent = nullptr);
    ~DBusDistributedNotifications() override;

    Subscription observe(
        const QString &name, std::function<void(const QVariant &object)> handler) override;

    // The D-Bus form of a notification name: object path, interface and member.
    struct Address {
        QString path;
        QString interface;
        QString member;
    };
    static std::optional<Address> address(const QString &name);

private slots:
    void onSignal(const QDBusMessage &message);

private:
    void deliverIfOwnUser(const QString &name, const QString &sender, const QVariant &object);

    QDBusConnection m_connection;
    uid_t m_allowedUser;
    std::map<QString, std::unique_ptr<Signal<QVariant>>> m_observers;
};

} // namespace fingora
