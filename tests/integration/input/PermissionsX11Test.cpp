// The two permissions on a real X server and accessibility bus: Input Monitoring is there with
// XInput 2.2; Accessibility reads false while the accessibility bus is switched off, and asking
// for it switches the bus on, which the next tick of the permission poll notices.

#include "model/input/PermissionPolling.h"
#include "platform/linux/x11/X11InputEventSource.h"
#include "platform/linux/x11/X11SystemPermissions.h"
#include "runtime/QtScheduler.h"
#include "support/Spin.h"
#include "support/XvfbSession.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QThread>
#include <QTimer>

using namespace fingora;

namespace {

// org.a11y.Bus switched on, answering every question 0.8 s late, as a bus still starting does.
class SlowAccessibilityStatus : public QDBusVirtualObject {
public:
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.member() != QLatin1String("Get"))
            return false;
        QTimer::singleShot(800, this, [message, connection] {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(true))));
        });
        return true;
    }
};

} // namespace

TEST(PermissionsX11Test, AccessibilityFollowsTheBusAndIsNoticedByTheNextPoll)
{
    if (!XvfbSession::isAvailable())
        GTEST_SKIP() << "Xvfb is not installed";
    XvfbSession session(
        XvfbSessionOptions {.accessibilityBus = true, .accessibilityEnabled = false});
    ASSERT_TRUE(session.isRunning()) << session.errorString().toStdString();
    QDBusConnection bus
        = QDBusConnection::connectToBus(session.busAddress(), QStringLiteral("permissions-test"));
    {
        X11SystemPermissions permissions(session.display().toLocal8Bit(), bus);
        EXPECT_TRUE(permissions.inputMonitoringGranted());
        EXPECT_FALSE(permissions.accessibilityTrusted());

        QtScheduler mainQueue;
        bool accessibility = false;
        int ticks = 0;
        PermissionPolling polling(
            mainQueue,
            [&] {
                ++ticks;
                accessibility = permissions.accessibilityTrusted();
            },
            [&] { return accessibility && permissions.inputMonitoringGranted(); });
        polling.appBecameActive();
        EXPECT_EQ(ticks, 1);
        EXPECT_TRUE(polling.isPolling());
        ASSERT_TRUE(spinUntil([&] { return ticks == 2; }, kStateWaitMs)); // still off at a tick
        EXPECT_FALSE(accessibility);

        permissions.requestAccessibility(); // (the settings page is left alone in a test)
        ASSERT_TRUE(spinUntil(
            [&] {
                const auto r = session.run(QStringLiteral("dbus-send"),
                    {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                        QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                        QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                        QStringLiteral("string:org.a11y.Status"),
                        QStringLiteral("string:IsEnabled")});
                return r.standardOutput.contains("boolean true");
            },
            kStateWaitMs))
            << "the request switched the bus on";
        const int ticksWhenOn = ticks;
        ASSERT_TRUE(spinUntil([&] { return ticks == ticksWhenOn + 1; }, kStateWaitMs));
        EXPECT_TRUE(accessibility) << "noticed by the next poll";
        EXPECT_FALSE(polling.isPolling()) << "both granted: the poll ends";
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("permissions-test"));
}

TEST(PermissionsX11Test, NoSessionBusMeansNoAccessibility)
{
    if (!XvfbSession::isAvailable())
        GTEST_SKIP() << "Xvfb is not installed";
    XvfbSession session(XvfbSessionOptions {.sessionBus = false});
    ASSERT_TRUE(session.isRunning()) << session.errorString().toStdString();
    X11SystemPermissions permissions(
        session.display().toLocal8Bit(), QDBusConnection(QStringLiteral("no-session-bus")));
    EXPECT_TRUE(permissions.inputMonitoringGranted());
    EXPECT_FALSE(permissions.accessibilityTrusted());
    EXPECT_FALSE(X11InputEventSource::inputMonitoringAvailable(QByteArrayLiteral(":999")))
        << "no display, no input watching";
}

TEST(PermissionsX11Test, ABusThatAnswersLateIsNoAnswerUntilItDoes)
{
    if (!XvfbSession::isAvailable())
        GTEST_SKIP() << "Xvfb is not installed";
    XvfbSession session;
    ASSERT_TRUE(session.isRunning()) << session.errorString().toStdString();
    QDBusConnection server
        = QDBusConnection::connectToBus(session.busAddress(), QStringLiteral("slow-a11y"));
    // Served from its own thread, so the answers come while the test's thread waits.
    QThread serving;
    SlowAccessibilityStatus status;
    status.moveToThread(&serving);
    serving.start();
    ASSERT_TRUE(server.registerService(QStringLiteral("org.a11y.Bus")));
    ASSERT_TRUE(server.registerVirtualObject(QStringLiteral("/org/a11y/bus"), &status));
    QDBusConnection bus
        = QDBusConnection::connectToBus(session.busAddress(), QStringLiteral("permissions-test"));
    {
        X11SystemPermissions permissions(session.display().toLocal8Bit(), bus);
        EXPECT_FALSE(permissions.accessibilityTrusted());
        EXPECT_FALSE(permissions.accessibilityAnswered()) << "no reply yet is no answer";
        ASSERT_TRUE(spinUntil([&] { return permissions.accessibilityAnswered(); }, kStateWaitMs));
        EXPECT_TRUE(permissions.accessibilityTrusted());
    }
    server.unregisterObject(QStringLiteral("/org/a11y/bus"));
    serving.quit();
    serving.wait();
    QDBusConnection::disconnectFromBus(QStringLiteral("permissions-test"));
    QDBusConnection::disconnectFromBus(QStringLiteral("slow-a11y"));
}
