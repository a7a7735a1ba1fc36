#include "platform/linux/dbus/DesktopNotices.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

namespace fingora {

DesktopNotices::DesktopNotices(QDBusConnection bus)
    : m_bus(std::move(bus))
{ }

void DesktopNotices::show(
    const QString &summary, const QString &body, std::function<void()> unshown)
{
    if (!m_bus.isConnected()) {
        if (unshown)
            QTimer::singleShot(0, std::move(unshown));
        return;
    }
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Application, replaced notice (none), icon, summary, body, actions, hints, timeout (the
    // service's own).
    notify << QStringLiteral("Fingora") << 0u << QStringLiteral("fingora") << summary << body
           << QStringList() << QVariantMap() << -1;
    // The reply (the notice's number) is of no use; only whether one came.
    notify.setAutoStartService(true);
    auto *answer = new QDBusPendingCallWatcher(m_bus.asyncCall(notify, answerTimeoutMs));
    QObject::connect(answer, &QDBusPendingCallWatcher::finished, answer,
        [unshown = std::move(unshown)](QDBusPendingCallWatcher *call) {
            call->deleteLater();
            if (call->isError() && unshown)
                unshown();
        });
}

} // namespace fingora
