#pragma once
// The desktop's tray host, played on a test session's bus: it takes the program's status item
// registration, and reads and clicks the item's menu over the D-Bus menu protocol as a tray
// host does.

#include "support/XvfbSession.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace fingora {

// The tray host's side of the status-item protocol: it takes item registrations.
class StatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
public:
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return registered; }
    // Who registered an item (the unique bus names).
    QStringList registered;
public slots:
    void RegisterStatusNotifierItem(const QString &, const QDBusMessage &message)
    {
        registered << message.service();
        emit StatusNotifierItemRegistered(message.service());
    }
    void RegisterStatusNotifierHost(const QString &) { }
signals:
    void StatusNotifierItemRegistered(const QString &service);
    void StatusNotifierHostRegistered();
};

class TrayHost {
public:
    ~TrayHost()
    {
        if (m_bus)
            QDBusConnection::disconnectFromBus(QStringLiteral("tray-host"));
    }

    // Takes the watcher's name on the session's bus; false when the bus refuses.
    bool listen(const XvfbSession &session)
    {
        m_session = &session;
        m_bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(session.busAddress(), QStringLiteral("tray-host")));
        return m_bus->registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals
                       | QDBusConnection::ExportAllProperties)
            && m_bus->registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }

    // The item's menu path and its layout as its D-Bus menu lists it; empty without one.
    std::pair<QString, QString> menu(const QString &item) const
    {
        const auto menuPath = m_session->run("gdbus",
            {"call", "--session", "--dest", item, "--object-path", "/StatusNotifierItem",
                "--method", "org.freedesktop.DBus.Properties.Get", "org.kde.StatusNotifierItem",
                "Menu"});
        static const QRegularExpression path(QStringLiteral("objectpath '([^']+)'"));
        const auto p = path.match(QString::fromUtf8(menuPath.standardOutput));
        if (!p.hasMatch()) {
            ADD_FAILURE() << "no menu: " << menuPath.standardOutput.toStdString()
                          << menuPath.standardError.toStdString();
            return {};
        }
        const auto layout = m_session->run("gdbus",
            {"call", "--session", "--dest", item, "--object-path", p.captured(1), "--method",
                "com.canonical.dbusmenu.GetLayout", "--", "0", "-1", "[]"});
        return {p.captured(1), QString::fromUtf8(layout.standardOutput)};
    }

    // The labels of the item's menu, in order.
    QStringList menuLabels(const QString &item) const
    {
        static const QRegularExpression label(QStringLiteral(R"('label': <'([^']*)'>)"));
        QStringList labels;
        auto it = label.globalMatch(menu(item).second);
        while (it.hasNext())
            labels << it.next().captured(1);
        return labels;
    }

    // Clicks the menu's entry whose label starts with `label`.
    bool click(const QString &item, const QString &label) const
    {
        const auto [path, layout] = menu(item);
        static const QRegularExpression entry(
            QStringLiteral(R"(\((\d+), \{[^}]*'label': <'([^']*)'>)"));
        auto it = entry.globalMatch(layout);
        while (it.hasNext()) {
            const auto m = it.next();
            if (!m.captured(2).startsWith(label))
                continue;
            return m_session
                       ->run("gdbus", {"call", "--session", "--dest", item, "--object-path", path,
                                          "--method", "com.canonical.dbusmenu.Event",
                                          m.captured(1), "clicked", "<0>", "0"})
                       .exitCode
                == 0;
        }
        return false;
    }

    StatusNotifierWatcher watcher;

private:
    const XvfbSession *m_session = nullptr;
    std::unique_ptr<QDBusConnection> m_bus;
};

} // namespace fingora
