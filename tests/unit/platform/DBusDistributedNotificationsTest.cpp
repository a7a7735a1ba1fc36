// Distributed notifications over a private session bus: a signal or a method call another
// connection sends reaches the observers of its name with its object; from another user not,
// and a sender that left before its user was known is dropped without a word.

#include "platform/linux/dbus/DBusDistributedNotifications.h"
#include "support/SessionBus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QStringList>

#include <memory>

using namespace fingora;

namespace {

class DistributedNotificationsBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!SessionBus::isAvailable())
            GTEST_SKIP() << "dbus-daemon is not installed";
        m_bus = std::make_unique<SessionBus>();
        ASSERT_TRUE(m_bus->isRunning()) << m_bus->errorString().toStdString();
    }
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("listener"));
        QDBusConnection::disconnectFromBus(QStringLiteral("poster"));
        QDBusConnection::disconnectFromBus(QStringLiteral("sender"));
        m_bus.reset();
    }

    QDBusConnection connect(const char *name)
    {
        return QDBusConnection::connectToBus(m_bus->address(), QString::fromLatin1(name));
    }

    static void post(QDBusConnection &bus, const QString &path, const QString &interface,
        const QString &member, const QVariantList &arguments)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, member);
        signal.setArguments(arguments);
        ASSERT_TRUE(bus.send(signal));
    }

    static void spin(int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Blocks (without running this thread's events) until `name` has left the bus.
    void waitUntilGone(const QString &name)
    {
        QDBusConnection checker = connect("checker");
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            const QDBusMessage reply = checker.call(
                QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                    QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
                    QStringLiteral("NameHasOwner"))
                << name);
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().value(0).toBool())
                break;
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("checker"));
    }

    // Waits (without running this thread's events) until the bus has routed what `bus` sent.
    static void flush(QDBusConnection &bus)
    {
        bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.Peer"),
            QStringLiteral("Ping")));
    }

    std::unique_ptr<SessionBus> m_bus;
};

// The program's warnings while it lives.
class Warnings {
public:
    Warnings()
    {
        lines().clear();
        m_previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
                if (type == QtWarningMsg && QByteArray(context.category) == "com.fingora.app")
                    lines() << text;
            });
    }
    ~Warnings() { qInstallMessageHandler(m_previous); }
    static QStringList &lines()
    {
        static QStringList kept;
        return kept;
    }

private:
    QtMessageHandler m_previous;
};

const QString kPath = QStringLiteral("/com/fingora/app");
const QString kInterface = QStringLiteral("com.fingora.app");
const QString kCue = QStringLiteral("homeRowCoachPreview");

} // namespace

TEST(DistributedNotificationAddress, NameSplitsIntoObjectInterfaceAndMember)
{
    const auto a = DBusDistributedNotifications::address(
        QStringLiteral("com.fingora.app.homeRowCoachPreview"));
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->path, QStringLiteral("/com/fingora/app"));
    EXPECT_EQ(a->interface, QStringLiteral("com.fingora.app"));
    EXPECT_EQ(a->member, QStringLiteral("homeRowCoachPreview"));
    EXPECT_FALSE(DBusDistributedNotifications::address(QStringLiteral("plain")).has_value());
}

TEST_F(DistributedNotificationsBus, OwnUsersSignalsReachTheObservers)
{
    QDBusConnection listenerBus = connect("listener");
    QDBusConnection posterBus = connect("poster");
    ASSERT_TRUE(listenerBus.isConnected() && posterBus.isConnected());
    DBusDistributedNotifications notifications(listenerBus);
    QVariantList objects;
    Subscription s = notifications.observe(QStringLiteral("com.fingora.app.homeRowCoachPreview"),
        [&](const QVariant &object) { objects << object; });
    spin(200); // the match rule reaches the bus

    const QString path = QStringLiteral("/com/fingora/app");
    const QString iface = QStringLiteral("com.fingora.app");
    post(posterBus, path, iface, QStringLiteral("homeRowCoachPreview"), {QStringLiteral("tip3")});
    post(posterBus, path, iface, QStringLiteral("otherName"), {QStringLiteral("x")});
    post(posterBus, path, iface, QStringLiteral("homeRowCoachPreview"), {});
    post(posterBus, path, iface, QStringLiteral("homeRowCoachPreview"), {QStringLiteral("wave")});
    QDeadlineTimer deadline(5000);
    while (objects.size() < 3 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    spin(100);
    ASSERT_EQ(objects.size(), 3);
    EXPECT_EQ(objects[0], QVariant(QStringLiteral("tip3")));
    EXPECT_FALSE(objects[1].isValid());
    EXPECT_EQ(objects[2], QVariant(QStringLiteral("wave")));

    s.cancel();
    post(posterBus, path, iface, QStringLiteral("homeRowCoachPreview"), {QStringLiteral("intro")});
    spin(300);
    EXPECT_EQ(objects.size(), 3);
}

TEST_F(DistributedNotificationsBus, SignalsFromAnotherUserAreIgnored)
{
    QDBusConnection listenerBus = connect("listener");
    QDBusConnection posterBus = connect("poster");
    ASSERT_TRUE(listenerBus.isConnected() && posterBus.isConnected());
    // Accept only a user that the poster is not.
    DBusDistributedNotifications notifications(listenerBus, ::getuid() + 1);
    int delivered = 0;
    Subscription s = notifications.observe(QStringLiteral("com.fingora.app.homeRowCoachPreview"),
        [&](const QVariant &) { ++delivered; });
    spin(200);
    post(posterBus, QStringLiteral("/com/fingora/app"), QStringLiteral("com.fingora.app"),
        QStringLiteral("homeRowCoachPreview"), {QStringLiteral("intro")});
    spin(500);
    EXPECT_EQ(delivered, 0);
}

// A signal's sender may leave the bus at once (as dbus-send does). One asked about as it joined
// is delivered; one that left before anyone knew whose it was is dropped without a word.
TEST_F(DistributedNotificationsBus, ASignalWhoseSenderLeftAtOnceIsDeliveredOrDroppedQuietly)
{
    QDBusConnection listenerBus = connect("listener");
    ASSERT_TRUE(listenerBus.isConnected());
    DBusDistributedNotifications notifications(listenerBus);
    int delivered = 0;
    Subscription s
        = notifications.observe(kInterface + '.' + kCue, [&](const QVariant &) { ++delivered; });
    spin(200);
    struct Case {
        const char *what;
        bool seenJoining; // this thread ran between the sender joining and its signal
        int delivered;
    };
    const Case cases[] = {
        {"asked about as it joined", true, 1},
        {"gone before anyone asked", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Warnings warnings;
        delivered = 0;
        QString sender;
        {
            QDBusConnection senderBus = connect("sender");
            sender = senderBus.baseService();
            if (c.seenJoining)
                spin(1000);
            post(senderBus, kPath, kInterface, kCue, {QStringLiteral("intro")});
            flush(senderBus);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("sender"));
        waitUntilGone(sender);
        QDeadlineTimer deadline(5000);
        while (delivered < c.delivered && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        spin(300);
        EXPECT_EQ(delivered, c.delivered);
        EXPECT_EQ(Warnings::lines(), QStringList());
    }
}

TEST_F(DistributedNotificationsBus, RefusalsAreLoggedAtABoundedRate)
{
    QDBusConnection listenerBus = connect("listener");
    QDBusConnection posterBus = connect("poster");
    ASSERT_TRUE(listenerBus.isConnected() && posterBus.isConnected());
    DBusDistributedNotifications notifications(listenerBus, ::getuid() + 1);
    Subscription s = notifications.observe(kInterface + '.' + kCue, [](const QVariant &) {});
    spin(200);
    Warnings warnings;
    for (int i = 0; i < 20; ++i)
        post(posterBus, kPath, kInterface, kCue, {QStringLiteral("intro")});
    spin(500);
    ASSERT_EQ(Warnings::lines().size(), 1) << Warnings::lines().join('\n').toStdString();
    EXPECT_TRUE(Warnings::lines().first().contains("from another user"));
}

TEST_F(DistributedNotificationsBus, AFloodWaitsInABoundedQueueAndKeepsItsOrder)
{
    // A new sender's messages wait for the bus to say whose they are; past the bound, later ones
    // are dropped while those that waited are delivered in order.
    QDBusConnection listenerBus = connect("listener");
    ASSERT_TRUE(listenerBus.isConnected());
    DBusDistributedNotifications notifications(listenerBus);
    QVariantList objects;
    Subscription s = notifications.observe(
        kInterface + '.' + kCue, [&](const QVariant &object) { objects << object; });
    spin(200);
    Warnings warnings;
    QDBusConnection posterBus = connect("poster");
    const int sent = DBusDistributedNotifications::maxWaiting + 50;
    for (int i = 0; i < sent; ++i)
        post(posterBus, kPath, kInterface, kCue, {i});
    flush(posterBus);
    QDeadlineTimer deadline(10000);
    while (objects.size() < DBusDistributedNotifications::maxWaiting && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    spin(300);
    ASSERT_EQ(objects.size(), DBusDistributedNotifications::maxWaiting);
    for (int i = 0; i < objects.size(); ++i)
        ASSERT_EQ(objects[i].toInt(), i);
    EXPECT_EQ(Warnings::lines().size(), 1) << Warnings::lines().join('\n').toStdString();

    // Once its user is known, its messages pass at once.
    post(posterBus, kPath, kInterface, kCue, {sent});
    spin(300);
    EXPECT_EQ(objects.last().toInt(), sent);
}

namespace {

// Calls the method form of the coach cue by the program's bus name and waits for the answer.
QDBusMessage callAndWait(QDBusConnection &bus, const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("com.fingora.app"),
        QStringLiteral("/com/fingora/app"), QStringLiteral("com.fingora.app"),
        QStringLiteral("homeRowCoachPreview"));
    call.setArguments(arguments);
    QDBusPendingCall pending = bus.asyncCall(call, 5000);
    QDeadlineTimer deadline(6000);
    while (!pending.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pending.reply();
}

} // namespace

// A method call keeps its caller on the bus until the answer, so whose it is can always be
// asked: the call is delivered, and answered only once it was.
TEST_F(DistributedNotificationsBus, OwnUsersMethodCallsAreDeliveredBeforeTheyAreAnswered)
{
    QDBusConnection listenerBus = connect("listener");
    QDBusConnection posterBus = connect("poster");
    ASSERT_TRUE(listenerBus.isConnected() && posterBus.isConnected());
    DBusDistributedNotifications notifications(listenerBus);
    QVariantList objects;
    Subscription s = notifications.observe(QStringLiteral("com.fingora.app.homeRowCoachPreview"),
        [&](const QVariant &object) { objects << object; });

    for (const char *cue : {"tip3", "wave"}) {
        const QDBusMessage reply = callAndWait(posterBus, {QString::fromLatin1(cue)});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        ASSERT_FALSE(objects.isEmpty()) << "delivered by the time the caller has its answer";
        EXPECT_EQ(objects.last(), QVariant(QString::fromLatin1(cue)));
    }
    EXPECT_EQ(objects.size(), 2);
}

TEST_F(DistributedNotificationsBus, MethodCallsFromAnotherUserAreRefused)
{
    QDBusConnection listenerBus = connect("listener");
    QDBusConnection posterBus = connect("poster");
    ASSERT_TRUE(listenerBus.isConnected() && posterBus.isConnected());
    DBusDistributedNotifications notifications(listenerBus, ::getuid() + 1);
    int delivered = 0;
    Subscription s = notifications.observe(QStringLiteral("com.fingora.app.homeRowCoachPreview"),
        [&](const QVariant &) { ++delivered; });
    const QDBusMessage reply = callAndWait(posterBus, {QStringLiteral("intro")});
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    spin(200);
    EXPECT_EQ(delivered, 0);
}
