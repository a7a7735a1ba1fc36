#pragma once
// Distributed notifications on the session bus: the name "com.fingora.app.homeRowCoachPreview"
// is the method (or the signal) "homeRowCoachPreview" of the interface "com.fingora.app" on the
// object "/com/fingora/app" of the bus name "com.fingora.app", its object the first argument.
// Only what a connection of our own user sent is delivered. A method call is the sure way: its
// caller waits for the reply, so the bus can still say whose it is; a signal's sender may have
// left the bus before it is asked, and then the signal is dropped.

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
    class MethodCalls;
    // Delivers when `sender` belongs to the allowed user, then answers `call` (when it is a
    // method call) with an empty reply, or an access-denied error when it was refused.
    void deliverIfOwnUser(const QString &name, const QString &sender, const QVariant &object,
        const std::optional<QDBusMessage> &call = std::nullopt);
    // Answers method calls of `name`'s object under `name`'s interface as a bus name.
    void exportMethod(const QString &name);

    QDBusConnection m_connection;
    uid_t m_allowedUser;
    std::map<QString, std::unique_ptr<Signal<QVariant>>> m_observers;
    std::map<QString, std::unique_ptr<MethodCalls>> m_methodCalls;
};

} // namespace fingora
