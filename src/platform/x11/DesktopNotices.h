#pragma once
// Notices for the user through the desktop's notification service
// (org.freedesktop.Notifications on the session bus), which shows them whether or not a tray
// runs. Sending never waits for the service; without one the notice is simply not shown.

#include <QDBusConnection>
#include <QString>

namespace fingora {

class DesktopNotices {
public:
    explicit DesktopNotices(QDBusConnection bus);

    // Shows `body` under the title `summary`.
    void show(const QString &summary, const QString &body);

private:
    QDBusConnection m_bus;
};

} // namespace fingora
