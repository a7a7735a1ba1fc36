#pragma once
// Stand-ins for logind's session object and the screen saver, served on a test's own bus by
// this process: logind's Manager answers GetSession (for its one session id) and
// GetSessionByPID, the session its Active, LockedHint and Seat; the screen saver answers
// GetActive. logind may also come later, as it does when it starts after the program.
// Changes are announced from the service's own connection, as the real services do; an
// impostor connection can send signals of the same shape. Answers need the test's event loop.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QVariantMap>

namespace fingora {

class FakeLoginServices final : public QDBusVirtualObject {
public:
    static inline const QString sessionId = QStringLiteral("c7");
    static inline const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/c7");

    // `withLogind`, `withScreenSaver`: which of the two services to own.
    explicit FakeLoginServices(
        const QString &busAddress, bool withLogind = true, bool withScreenSaver = true)
        : m_bus(QDBusConnection::connectToBus(busAddress, QStringLiteral("fake-login-services")))
        , m_impostor(QDBusConnection::connectToBus(busAddress, QStringLiteral("fake-impostor")))
    {
        if (withLogind)
            ownLogind();
        if (withScreenSaver) {
            m_bus.registerVirtualObject(QStringLiteral("/org/freedesktop/ScreenSaver"), this);
            m_bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
        }
    }
    ~FakeLoginServices() override
    {
        m_bus.unregisterService(QStringLiteral("org.freedesktop.login1"));
        m_bus.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        m_bus.unregisterObject(QStringLiteral("/org/freedesktop/login1"), QDBusConnection::UnregisterTree);
        m_bus.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-login-services"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-impostor"));
    }

    bool isConnected() const { return m_bus.isConnected() && m_impostor.isConnected(); }

    // logind starts answering.
    void ownLogind()
    {
        m_bus.registerVirtualObject(
            QStringLiteral("/org/freedesktop/login1"), this, QDBusConnection::SubPath);
        m_bus.registerService(QStringLiteral("org.freedesktop.login1"));
    }
    // The seat the session sits at; empty for none (a remote login). Said before it is asked.
    void setSeat(const QString &seat) { m_seat = seat; }
    // The session's properties leave its Seat out, as a login manager without seats does.
    void leaveOutSeat() { m_seatSaid = false; }
    // No session for any process or id, as for a program started outside every login.
    void forgetSession() { m_sessionKnown = false; }

    void setActive(bool active) { setSession(QStringLiteral("Active"), active, m_bus); }
    void setLocked(bool locked) { setSession(QStringLiteral("LockedHint"), locked, m_bus); }
    void setScreenSaverActive(bool active)
    {
        m_screenSaver = active;
        sendScreenSaver(active, m_bus);
    }
    // Signals that say so from a connection that owns neither name; nothing changes.
    void impostorSaysSession(const QString &property, bool value)
    {
        sendSession(property, value, m_impostor);
    }
    void impostorSaysScreenSaver(bool active) { sendScreenSaver(active, m_impostor); }

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const QString member = message.member();
        const QVariantList args = message.arguments();
        QDBusMessage reply;
        const QDBusMessage noSession
            = message.createErrorReply(QStringLiteral("org.freedesktop.login1.NoSuchSession"),
                QStringLiteral("no such session"));
        if (member == QLatin1String("GetSession")) {
            reply = m_sessionKnown && args.value(0).toString() == sessionId
                ? message.createReply(QVariant::fromValue(QDBusObjectPath(sessionPath)))
                : noSession;
        } else if (member == QLatin1String("GetSessionByPID")) {
            reply = m_sessionKnown
                ? message.createReply(QVariant::fromValue(QDBusObjectPath(sessionPath)))
                : noSession;
        } else if (member == QLatin1String("GetAll") && message.path() == sessionPath) {
            reply = message.createReply(QVariant(sessionProperties()));
        } else if (member == QLatin1String("Get") && message.path() == sessionPath) {
            reply = message.createReply(QVariant::fromValue(
                QDBusVariant(sessionProperties().value(args.value(1).toString()))));
        } else if (member == QLatin1String("GetActive")) {
            reply = message.createReply(m_screenSaver);
        } else {
            return false;
        }
        connection.send(reply);
        return true;
    }

private:
    QVariantMap sessionProperties() const
    {
        // Seat is a (seat id, object path) pair; a session at no seat has ("", "/").
        QDBusArgument seat;
        seat.beginStructure();
        seat << m_seat
             << QDBusObjectPath(m_seat.isEmpty()
                        ? QStringLiteral("/")
                        : QStringLiteral("/org/freedesktop/login1/seat/") + m_seat);
        seat.endStructure();
        QVariantMap properties {
            {QStringLiteral("Active"), m_active}, {QStringLiteral("LockedHint"), m_locked}};
        if (m_seatSaid)
            properties.insert(QStringLiteral("Seat"), QVariant::fromValue(seat));
        return properties;
    }

    void setSession(const QString &property, bool value, QDBusConnection &from)
    {
        (property == QLatin1String("Active") ? m_active : m_locked) = value;
        sendSession(property, value, from);
    }

    static void sendSession(const QString &property, bool value, QDBusConnection &from)
    {
        QDBusMessage signal = QDBusMessage::createSignal(sessionPath,
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
        signal.setArguments({QStringLiteral("org.freedesktop.login1.Session"),
            QVariantMap {{property, value}}, QStringList()});
        from.send(signal);
    }

    static void sendScreenSaver(bool active, QDBusConnection &from)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/ScreenSaver"),
            QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("ActiveChanged"));
        signal.setArguments({active});
        from.send(signal);
    }

    QDBusConnection m_bus;
    QDBusConnection m_impostor;
    bool m_active = true;
    bool m_locked = false;
    QString m_seat = QStringLiteral("seat0");
    bool m_seatSaid = true;
    bool m_sessionKnown = true;
    bool m_screenSaver = false;
};

} // namespace fingora
