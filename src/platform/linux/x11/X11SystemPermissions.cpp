#include "platform/linux/x11/X11SystemPermissions.h"

#include "platform/linux/dbus/DBusNames.h"
#include "platform/linux/x11/X11InputEventSource.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QProcess>
#include <QStandardPaths>

namespace fingora {

namespace {

const QString busService = QStringLiteral("org.a11y.Bus");
const QString busPath = QStringLiteral("/org/a11y/bus");
const QString statusInterface = QStringLiteral("org.a11y.Status");
constexpr int replyTimeoutMs = 300;
constexpr int firstAnswerTimeoutMs = 3000;
const QString noReply = QStringLiteral("org.freedesktop.DBus.Error.NoReply");

QDBusMessage isEnabledQuery()
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        busService, busPath, DBusNames::properties, QStringLiteral("Get"));
    get.setArguments({statusInterface, QStringLiteral("IsEnabled")});
    return get;
}

} // namespace

X11SystemPermissions::X11SystemPermissions(QByteArray display, QDBusConnection sessionBus)
    : m_display(std::move(display))
    , m_sessionBus(std::move(sessionBus))
{
    if (m_sessionBus.isConnected())
        m_sessionBus.connect(busService, busPath, DBusNames::properties,
            QStringLiteral("PropertiesChanged"), this,
            SLOT(onStatusChanged(QString, QVariantMap, QStringList)));
}

bool X11SystemPermissions::inputMonitoringGranted() const
{
    return keyInputGap() == KeyInputGap::none;
}

KeyInputGap X11SystemPermissions::keyInputGap() const
{
    if (m_keyInput)
        return m_keyInput->keyInputGap();
    // Once there, XInput stays for the life of the display.
    if (!m_inputMonitoring)
        m_inputMonitoring = X11InputEventSource::inputMonitoringAvailable(m_display);
    return m_inputMonitoring ? KeyInputGap::none : KeyInputGap::noXInput;
}

bool X11SystemPermissions::accessibilityTrusted() const
{
    // Switched on, but with no bus that answers nothing can be read.
    if (m_busReachable && !m_busReachable().value_or(true))
        return false;
    if (!m_accessibility && !m_firstAsked) {
        m_firstAsked = true;
        if (!m_sessionBus.isConnected()) {
            m_accessibility = false;
            return false;
        }
        const QDBusMessage reply
            = m_sessionBus.call(isEnabledQuery(), QDBus::Block, replyTimeoutMs);
        // A bus that is still starting (activated by this very call) answers later: no answer
        // is not a "no", and the background read below waits for it.
        if (reply.type() != QDBusMessage::ErrorMessage || reply.errorName() != noReply) {
            m_accessibility = reply.type() == QDBusMessage::ReplyMessage
                && !reply.arguments().isEmpty()
                && reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
            return *m_accessibility;
        }
    }
    refreshAccessibility();
    return m_accessibility.value_or(false);
}

bool X11SystemPermissions::accessibilityAnswered() const
{
    if (m_busReachable && m_busReachable() == false)
        return true;
    if (!m_accessibility)
        refreshAccessibility();
    return m_accessibility.has_value();
}

void X11SystemPermissions::refreshAccessibility() const
{
    if (m_refreshing || !m_sessionBus.isConnected())
        return;
    m_refreshing = true;
    auto *self = const_cast<X11SystemPermissions *>(this);
    // The first answer may take a starting bus its while; later ones come from a running one.
    const int timeout = m_accessibility ? replyTimeoutMs : firstAnswerTimeoutMs;
    auto *watcher = new QDBusPendingCallWatcher(
        m_sessionBus.asyncCall(isEnabledQuery(), timeout), self);
    connect(watcher, &QDBusPendingCallWatcher::finished, self, [self](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<QDBusVariant> reply = *w;
        // An unreachable bus reads as not granted.
        self->m_accessibility = reply.isValid() && reply.value().variant().toBool();
        self->m_refreshing = false;
        w->deleteLater();
    });
}

void X11SystemPermissions::onStatusChanged(
    const QString &interface, const QVariantMap &changed, const QStringList &invalidated)
{
    Q_UNUSED(invalidated);
    if (interface == statusInterface && changed.contains(QStringLiteral("IsEnabled")))
        m_accessibility = changed.value(QStringLiteral("IsEnabled")).toBool();
}

void X11SystemPermissions::requestAccessibility()
{
    if (!m_sessionBus.isConnected())
        return;
    QDBusMessage set = QDBusMessage::createMethodCall(
        busService, busPath, DBusNames::properties, QStringLiteral("Set"));
    set.setArguments(
        {statusInterface, QStringLiteral("IsEnabled"), QVariant::fromValue(QDBusVariant(true))});
    m_sessionBus.asyncCall(set, replyTimeoutMs);
}

std::optional<QStringList> X11SystemPermissions::settingsCommand(const QString &anchor)
{
    // Input watching needs no switch on X11; accessibility has one in the desktops' settings.
    if (anchor != QLatin1String("Privacy_Accessibility"))
        return std::nullopt;
    const QList<QStringList> candidates {
        {QStringLiteral("gnome-control-center"), QStringLiteral("universal-access")},
        {QStringLiteral("systemsettings"), QStringLiteral("kcm_access")},
        {QStringLiteral("mate-at-properties")},
    };
    for (const QStringList &command : candidates) {
        if (!QStandardPaths::findExecutable(command.constFirst()).isEmpty())
            return command;
    }
    return std::nullopt;
}

bool X11SystemPermissions::openSettingsPane(const QString &anchor)
{
    const auto command = settingsCommand(anchor);
    if (!command)
        return false;
    return QProcess::startDetached(command->constFirst(), command->mid(1));
}

} // namespace fingora
