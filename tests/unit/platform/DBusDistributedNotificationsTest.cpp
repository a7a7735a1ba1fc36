// Distributed notifications over a private session bus: a signal or a method call another
// connection sends reaches the observers of its name with its object; from another user not.

#include "platform/x11/DBusDistributedNotifications.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QProcess>

using namespace fingora;

namespace {

class DistributedNotificationsBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000))
            GTEST_SKIP() << "dbus-daemon is not installed";
        QDeadlineTimer deadline(10000);
        while (!m_daemon.canReadLine() && !deadline.hasExpired())
            m_daemon.waitForReadyRead(100);
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
        ASSERT_FALSE(m_address.isEmpty());
    }
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("listener"));
        QDBusConnection::disconnectFromBus(QStringLiteral("poster"));
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    QDBusConnection connect(const char *name)
    {
        return QDBusConnection::connectToBus(m_address, QString::fromLatin1(name));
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

    QProcess m_daemon;
    QString m_address;
};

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
