#pragma once
// A stand-in application on a test session's accessibility bus with two text fields, a plain
// one and a password field, that tells the bus when one of them takes the focus and answers
// their roles, as toolkits do. For sessions where no window can hold the keyboard focus (a
// headless compositor has no seat). Answers need the test's event loop.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QVariantMap>

#include <optional>

namespace fingora {

class FakeAccessibleField final : public QDBusVirtualObject {
public:
    static constexpr unsigned entryRole = 61;
    static constexpr unsigned passwordTextRole = 40;

    explicit FakeAccessibleField(const QString &sessionBusAddress)
    {
        QDBusConnection session = QDBusConnection::connectToBus(
            sessionBusAddress, QStringLiteral("fake-field-session"));
        const QDBusMessage reply = session.call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
                QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
                QStringLiteral("GetAddress")),
            QDBus::Block, 3000);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-field-session"));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return;
        m_bus = QDBusConnection::connectToBus(
            reply.arguments().constFirst().toString(), QStringLiteral("fake-field"));
        m_bus.registerVirtualObject(
            QStringLiteral("/org/a11y/atspi/accessible"), this, QDBusConnection::SubPath);
    }
    ~FakeAccessibleField() override
    {
        m_bus.unregisterObject(QStringLiteral("/org/a11y/atspi/accessible"), QDBusConnection::UnregisterTree);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-field"));
    }

    bool isConnected() const { return m_bus.isConnected(); }

    // One field takes the focus from the other.
    void focus(bool password)
    {
        if (m_focused)
            sendFocus(*m_focused, false);
        m_focused = password;
        sendFocus(password, true);
    }

    // How often a field's role was asked for: the reader has seen it take the focus.
    int roleQueries(bool password) const { return m_queries[password ? 1 : 0]; }

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.member() != QLatin1String("GetRole"))
            return false;
        const bool password = message.path() == path(true);
        ++m_queries[password ? 1 : 0];
        connection.send(message.createReply(password ? passwordTextRole : entryRole));
        return true;
    }

private:
    static QString path(bool password)
    {
        return password ? QStringLiteral("/org/a11y/atspi/accessible/password")
                        : QStringLiteral("/org/a11y/atspi/accessible/plain");
    }

    void sendFocus(bool password, bool gained)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path(password),
            QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
        signal.setArguments({QStringLiteral("focused"), gained ? 1 : 0, 0,
            QVariant::fromValue(QDBusVariant(0)), QVariantMap()});
        m_bus.send(signal);
    }

    QDBusConnection m_bus {QString()};
    std::optional<bool> m_focused;
    int m_queries[2] = {0, 0};
};

} // namespace fingora
