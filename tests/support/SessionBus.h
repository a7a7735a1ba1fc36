#pragma once
// A private D-Bus daemon for a test or a test desktop. It listens in a folder of its own, where
// it and every service it starts write their log. With the standard services, what the system
// installs for a session (the accessibility bus launcher, xfconf, the portals) starts on demand
// as on a desktop; without, only what the test puts on the bus answers, so a service installed
// on the machine never stands in for one a test leaves out.
//
//     SessionBus bus;
//     ASSERT_TRUE(bus.isRunning()) << bus.errorString().toStdString();
//     QDBusConnection c = QDBusConnection::connectToBus(bus.address(), QStringLiteral("client"));
//
// Connections made by name should be dropped (QDBusConnection::disconnectFromBus) before the
// bus ends.

#include "support/SessionProcess.h"

#include <QString>

#include <memory>

class QTemporaryDir;

namespace fingora {

class SessionBus {
public:
    enum class Services { none, standard };

    // Whether dbus-daemon is installed (on PATH).
    static bool isAvailable();

    // Listens in `folder`, or in a temporary folder of its own when that is empty.
    explicit SessionBus(Services services = Services::none, const QString &folder = {});
    ~SessionBus();
    SessionBus(const SessionBus &) = delete;
    SessionBus &operator=(const SessionBus &) = delete;

    bool isRunning() const { return !m_address.isEmpty() && m_daemon->isRunning(); }
    // Why it could not start.
    const QString &errorString() const { return m_error; }
    const QString &address() const { return m_address; }
    SessionProcess &process() { return *m_daemon; }

private:
    std::unique_ptr<QTemporaryDir> m_ownFolder;
    std::unique_ptr<SessionProcess> m_daemon;
    QString m_address;
    QString m_error;
};

} // namespace fingora
