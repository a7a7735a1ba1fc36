#include "support/SessionBus.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace fingora {

bool SessionBus::isAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty();
}

SessionBus::SessionBus(Services services, const QString &folder)
{
    QString dir = folder;
    if (dir.isEmpty()) {
        m_ownFolder = std::make_unique<QTemporaryDir>();
        dir = m_ownFolder->path();
    }
    m_daemon = std::make_unique<SessionProcess>(
        QStringLiteral("dbus-daemon"), dir + QStringLiteral("/session-bus.log"));
    const QString config = dir + QStringLiteral("/session-bus.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the bus configuration %1").arg(config);
        return;
    }
    file.write(QStringLiteral(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig>\n"
        "  <type>session</type>\n"
        "  <listen>unix:dir=%1</listen>\n"
        "%2"
        "  <policy context=\"default\">\n"
        "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
        "    <allow eavesdrop=\"true\"/>\n"
        "    <allow own=\"*\"/>\n"
        "  </policy>\n"
        "</busconfig>\n")
                   .arg(dir,
                       services == Services::standard
                           ? QStringLiteral("  <standard_session_servicedirs/>\n")
                           : QString())
                   .toUtf8());
    file.close();
    m_address = QString::fromLocal8Bit(
        m_daemon->startForLine(QStringLiteral("dbus-daemon"), [&config](int fd) {
            return QStringList {QStringLiteral("--nofork"),
                QStringLiteral("--print-address=%1").arg(fd),
                QStringLiteral("--config-file=") + config};
        }));
    if (m_address.isEmpty())
        m_error = m_daemon->error();
}

SessionBus::~SessionBus()
{
    m_daemon->stop();
}

} // namespace fingora
