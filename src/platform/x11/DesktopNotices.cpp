#include "platform/x11/DesktopNotices.h"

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
    // The reply (the notice's number) is of no use; no reply is waited for. Only its failure
    // matters to a caller with another way to tell the user.
    notify.setAutoStartService(true);
    const QDBusPendingCall call = m_bus.asyncCall(notify);
    if (!unshown)
        return;
    auto *watcher = new QDBusPendingCallWatcher(call);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [unshown = std::move(unshown)](QDBusPendingCallWatcher *w) {
            if (w->isError())
                unshown();
            w->deleteLater();
        });
}

} // namespace fingora
