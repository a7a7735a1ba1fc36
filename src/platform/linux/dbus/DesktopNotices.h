#pragma once
// Notices for the user through the desktop's notification service
// (org.freedesktop.Notifications on the session bus), which shows them whether or not a tray
// runs. Sending never waits for the service; where none takes a notice, the caller hears of it
// and shows it another way.

#include <QDBusConnection>
#include <QString>

#include <functional>

namespace fingora {

class DesktopNotices {
public:
    explicit DesktopNotices(QDBusConnection bus);

    // How long a service has to take a notice before it counts as not shown.
    static constexpr int answerTimeoutMs = 5000;

    // Shows `body` under the title `summary`. `unshown` runs later on this thread when no
    // service took it: there is none on the bus, or it refused or did not answer in time.
    void show(const QString &summary, const QString &body, std::function<void()> unshown = {});

private:
    QDBusConnection m_bus;
};

} // namespace fingora
