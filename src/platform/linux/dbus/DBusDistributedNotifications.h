#pragma once
// Distributed notifications on the session bus: the name "com.fingora.app.homeRowCoachPreview"
// is the method (or the signal) "homeRowCoachPreview" of the interface "com.fingora.app" on the
// object "/com/fingora/app" of the bus name "com.fingora.app", its object the first argument.
// Only what a connection of our own user sent is delivered. A method call is the sure way: its
// caller waits for the reply, so the bus can still say whose it is. A signal carries no user,
// and its sender may leave the bus at once (dbus-send does): each connection is asked about as
// it joins the bus, so one that stays a moment is known before its signal comes, and a signal
// whose sender left before anyone knew whose it was is dropped without a word. Deliveries keep
// the order the messages came in.
//
// Under a flood the cost stays bounded: the users known are kept per connection name (names are
// never reused) up to a limit, at most maxWaiting messages wait for an answer (later ones are
// dropped, a call answered as refused), and refusals are logged at most once every
// warningIntervalMs, with how many were held back.

#include "platform/ports/DistributedNotifications.h"
#include "runtime/Signal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

    static constexpr int maxWaiting = 1024;
    static constexpr int maxKnownSenders = 4096;
    // Connections asked about at once as they join; more are asked when their messages come.
    static constexpr int maxEarlyQuestions = 64;
    static constexpr int warningIntervalMs = 10000;

private slots:
    void onSignal(const QDBusMessage &message);
    void onNameOwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);

private:
    class MethodCalls;
    // What the bus said of a sender.
    enum class Verdict { ownUser, otherUser, gone, unknown };
    struct Delivery {
        QString name;
        QString sender;
        QVariant object;
        std::optional<QDBusMessage> call;
    };
    // Delivers when the sender belongs to the allowed user, then answers the call (when it is a
    // method call) with an empty reply, or an access-denied error when it was refused.
    void deliverIfOwnUser(Delivery delivery);
    // Settles the waiting messages, in order, as far as their senders are known; those of
    // `unanswered`, whom the bus could not name, are refused.
    void settleWaiting(const QString &unanswered);
    void settle(const Delivery &delivery, Verdict verdict);
    // Asks the bus whose `sender` is, unless that is known or being asked.
    void askAbout(const QString &sender);
    void remember(const QString &sender, Verdict verdict);
    Verdict verdictOf(const QString &sender) const;
    void warn(const QString &line);
    // Answers method calls of `name`'s object under `name`'s interface as a bus name.
    void exportMethod(const QString &name);

    QDBusConnection m_connection;
    uid_t m_allowedUser;
    std::map<QString, std::unique_ptr<Signal<QVariant>>> m_observers;
    std::map<QString, std::unique_ptr<MethodCalls>> m_methodCalls;
    bool m_watchingSenders = false;
    std::deque<Delivery> m_waiting;
    std::set<QString> m_asking;
    std::map<QString, Verdict> m_known;
    std::deque<QString> m_knownOrder; // oldest first, for forgetting
    std::optional<std::chrono::steady_clock::time_point> m_lastWarning;
    int m_heldBack = 0; // warnings not logged since the last one
};

} // namespace fingora
