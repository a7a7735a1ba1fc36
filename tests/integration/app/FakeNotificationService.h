#pragma once
// The desktop's notification service, played on a test session's bus: it keeps every notice
// sent to it.

#include "support/XvfbSession.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace fingora {

class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    ~FakeNotificationService() override
    {
        if (m_bus)
            QDBusConnection::disconnectFromBus(QStringLiteral("notification-service"));
    }

    // Takes the service's name on the session's bus; false when the bus refuses.
    bool listen(const XvfbSession &session)
    {
        m_bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            session.busAddress(), QStringLiteral("notification-service")));
        return m_bus->registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                   QDBusConnection::ExportAllSlots)
            && m_bus->registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    // The bodies of the notices received, in order.
    QStringList bodies;

public slots:
    uint Notify(const QString &, uint, const QString &, const QString &, const QString &body,
        const QStringList &, const QVariantMap &, int)
    {
        bodies << body;
        return uint(bodies.size());
    }
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }

private:
    std::unique_ptr<QDBusConnection> m_bus;
};

} // namespace fingora
