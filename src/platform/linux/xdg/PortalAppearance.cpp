#include "platform/linux/xdg/PortalAppearance.h"

#include "platform/linux/dbus/DBusNames.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

namespace fingora {

namespace {
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
} // namespace

PortalAppearance::PortalAppearance(QObject *parent) : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bus.connect(DBusNames::portalService, DBusNames::portalPath, DBusNames::portalSettings, QStringLiteral("SettingChanged"), this,
                SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    QDBusMessage call = QDBusMessage::createMethodCall(DBusNames::portalService, DBusNames::portalPath, DBusNames::portalSettings, QStringLiteral("Read"));
    call << kNamespace << kKey;
    bus.callWithCallback(call, this, SLOT(onReadReply(QDBusMessage)), 2000);
}

bool PortalAppearance::systemIsDark() const
{
    if (m_portalDark)
        return *m_portalDark;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
    return false;
}

Subscription PortalAppearance::onChange(std::function<void()> handler)
{
    return m_changed.connect(std::move(handler));
}

void PortalAppearance::onReadReply(const QDBusMessage &reply)
{
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        applyScheme(reply.arguments().first());
}

void PortalAppearance::onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value)
{
    if (ns == kNamespace && key == kKey)
        applyScheme(value.variant());
}

void PortalAppearance::applyScheme(const QVariant &value)
{
    // Read wraps the value in one variant more than the change signal does.
    QVariant v = value;
    while (v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = v.toUInt(&ok);
    if (!ok)
        return;
    const std::optional<bool> dark = scheme == 0 ? std::nullopt : std::optional<bool>(scheme == 1);
    if (dark == m_portalDark)
        return;
    m_portalDark = dark;
    m_changed.send();
}

} // namespace fingora
