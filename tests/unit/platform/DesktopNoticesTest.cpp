// Notices sent to the desktop's notification service over a private session bus: one the
// service takes is shown there; one no service takes is handed back, so the program can show it
// another way.

#include "platform/linux/dbus/DesktopNotices.h"
#include "support/SessionBus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDeadlineTimer>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

using namespace fingora;

namespace desktop_notices_test {

// The notification service: keeps the bodies it is sent, or refuses them.
class NoticeService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    bool refuses = false;
    QStringList bodies;

public slots:
    uint Notify(const QString &, uint, const QString &, const QString &, const QString &body,
        const QStringList &, const QVariantMap &, int)
    {
        if (refuses) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("no notices today"));
            return 0;
        }
        bodies << body;
        return uint(bodies.size());
    }
};

TEST(DesktopNotices, ANoticeNoServiceTakesIsHandedBack)
{
    if (!SessionBus::isAvailable())
        GTEST_SKIP() << "dbus-daemon is not installed";
    // No service installed on the machine may be started on it for the notices.
    SessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << bus.errorString().toStdString();
    const QString address = bus.address();

    enum class Service { none, takes, refuses };
    struct Case {
        const char *what;
        Service service;
        bool handedBack;
    };
    const Case cases[] = {
        {"no service on the bus", Service::none, true},
        {"a service that shows it", Service::takes, false},
        {"a service that refuses it", Service::refuses, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NoticeService service;
        service.refuses = c.service == Service::refuses;
        QDBusConnection serviceBus
            = QDBusConnection::connectToBus(address, QStringLiteral("notice-service"));
        if (c.service != Service::none) {
            ASSERT_TRUE(serviceBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                &service, QDBusConnection::ExportAllSlots));
            ASSERT_TRUE(
                serviceBus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        }
        {
            DesktopNotices notices(
                QDBusConnection::connectToBus(address, QStringLiteral("program")));
            int handedBack = 0;
            notices.show(QStringLiteral("Fingora"),
                QStringLiteral("The settings file could not be read."),
                [&handedBack] { ++handedBack; });
            // The answer comes back on this thread; the service answers on it too.
            QDeadlineTimer deadline(DesktopNotices::answerTimeoutMs + 5000);
            while (handedBack == 0 && service.bodies.isEmpty() && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // A moment more, for a second answer that should not come.
            QDeadlineTimer settle(200);
            while (!settle.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            EXPECT_EQ(handedBack, c.handedBack ? 1 : 0);
            EXPECT_EQ(service.bodies,
                c.service == Service::takes
                    ? QStringList {QStringLiteral("The settings file could not be read.")}
                    : QStringList {});
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
        serviceBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("notice-service"));
    }
}

} // namespace desktop_notices_test

#include "DesktopNoticesTest.moc"
