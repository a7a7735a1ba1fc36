#include "platform/x11/DesktopNotices.h"

#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace fingora {

DesktopNotices::DesktopNotices(QDBusConnection bus)
    : m_bus(std::move(bus))
{ }

void DesktopNotices::show(const QString &summary, const QString &body)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Application, replaced notice (none), icon, summary, body, actions, hints, timeout (the
    // service's own).
    notify << QStringLiteral("Fingora") << 0u << QStringLiteral("fingora") << summary << body
           << QStringList() << QVariantMap() << -1;
    // The reply (the notice's number) is of no use; no reply is waited for.
    notify.setAutoStartService(true);
    m_bus.asyncCall(notify);
}

} // namespace fingora
