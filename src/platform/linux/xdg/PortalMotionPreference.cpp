#include "platform/linux/xdg/PortalMotionPreference.h"

#include "platform/linux/dbus/DBusNames.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace fingora {

namespace {

const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kReducedMotion = QStringLiteral("reduced-motion");
const QString kGnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString kEnableAnimations = QStringLiteral("enable-animations");

QVariant unwrapped(QVariant v)
{
    // Read wraps the value in one variant more than the change signal does.
    while (v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    return v;
}

} // namespace

PortalMotionPreference::PortalMotionPreference(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(DBusNames::portalService, DBusNames::portalPath, DBusNames::portalSettings, QStringLiteral("SettingChanged"), this,
        SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    read(kAppearance, kReducedMotion);
    read(kGnomeInterface, kEnableAnimations);
}

bool PortalMotionPreference::reduceMotion() const
{
    return m_reducedMotion.value_or(false) || !m_animationsEnabled.value_or(true);
}

Subscription PortalMotionPreference::onChange(std::function<void()> handler)
{
    return m_changed.connect(std::move(handler));
}

void PortalMotionPreference::read(const QString &ns, const QString &key)
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(DBusNames::portalService, DBusNames::portalPath, DBusNames::portalSettings, QStringLiteral("Read"));
    call << ns << key;
    auto *pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call, DBusNames::replyTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
        [this, ns, key](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            const QDBusMessage reply = w->reply();
            // An unknown key, a desktop without it or no portal at all: nothing known.
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                return;
            apply(ns, key, reply.arguments().first());
        });
}

void PortalMotionPreference::onSettingChanged(
    const QString &ns, const QString &key, const QDBusVariant &value)
{
    apply(ns, key, value.variant());
}

void PortalMotionPreference::apply(const QString &ns, const QString &key, const QVariant &value)
{
    const QVariant v = unwrapped(value);
    const bool before = reduceMotion();
    if (ns == kAppearance && key == kReducedMotion) {
        bool ok = false;
        const uint level = v.toUInt(&ok);
        m_reducedMotion = ok ? std::optional<bool>(level == 1) : std::nullopt;
    } else if (ns == kGnomeInterface && key == kEnableAnimations) {
        m_animationsEnabled
            = v.userType() == QMetaType::Bool ? std::optional<bool>(v.toBool()) : std::nullopt;
    } else {
        return;
    }
    if (reduceMotion() != before)
        m_changed.send();
}

} // namespace fingora
