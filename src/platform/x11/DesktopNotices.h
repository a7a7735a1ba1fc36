#pragma once
// Notices for the user through the desktop's notification service
// (org.freedesktop.Notifications on the session bus), which shows them whether or not a tray
// runs. Sending never waits for the service; without one the notice is not shown, and the caller
// may be told so.

#include <QDBusConnection>
#include <QString>

#include <functional>

namespace fingora {

class DesktopNotices {
public:
    explicit DesktopNotices(QDBusConnection bus);

    // Shows `body` under the title `summary`; `unshown`, when given, runs (later, on this
    // thread) if no notification service took the notice.
    void show(const QString &summary, const QString &body, std::function<void()> unshown = {});

private:
    QDBusConnection m_bus;
};

} // namespace fingora
