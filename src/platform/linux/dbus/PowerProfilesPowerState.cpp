#include "platform/linux/dbus/PowerProfilesPowerState.h"

#include "platform/linux/dbus/DBusNames.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace fingora {

namespace {

struct Endpoint {
    const char *service;
    const char *path;
    const char *interface;
};

// The daemon's current name first, then the name older releases (Debian 12) own.
constexpr Endpoint kEndpoints[] = {
    {"org.freedesktop.UPower.PowerProfiles", "/org/freedesktop/UPower/PowerProfiles",
        "org.freedesktop.UPower.PowerProfiles"},
    {"net.hadess.PowerProfiles", "/net/hadess/PowerProfiles", "net.hadess.PowerProfiles"},
};

const Endpoint *endpointForService(const QString &service)
{
    for (const Endpoint &e : kEndpoints) {
        if (service == QLatin1String(e.service))
            return &e;
    }
    return nullptr;
}

const Endpoint *endpointForInterface(const QString &interface)
{
    for (const Endpoint &e : kEndpoints) {
        if (interface == QLatin1String(e.interface))
            return &e;
    }
    return nullptr;
}

const QString kActiveProfile = QStringLiteral("ActiveProfile");
const QString kPowerSaver = QStringLiteral("power-saver");

} // namespace

PowerProfilesPowerState::PowerProfilesPowerState(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    if (!m_bus.isConnected())
        return;
    m_watcher = new QDBusServiceWatcher(this);
    m_watcher->setConnection(m_bus);
    m_watcher->setWatchMode(
        QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration);
    for (const Endpoint &e : kEndpoints) {
        const QString service = QString::fromLatin1(e.service);
        m_watcher->addWatchedService(service);
        m_bus.connect(service, QString::fromLatin1(e.path), DBusNames::properties,
            QStringLiteral("PropertiesChanged"), this,
            SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
        read(service);
    }
    connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this,
        &PowerProfilesPowerState::onServiceRegistered);
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
        &PowerProfilesPowerState::onServiceUnregistered);
}

bool PowerProfilesPowerState::isLowPowerModeEnabled() const
{
    for (const QString &profile : m_profiles) {
        if (profile == kPowerSaver)
            return true;
    }
    return false;
}

Subscription PowerProfilesPowerState::onPowerStateChange(std::function<void()> handler)
{
    return m_powerChanged.connect(std::move(handler));
}

Subscription PowerProfilesPowerState::onThermalStateChange(std::function<void()> handler)
{
    return m_thermalChanged.connect(std::move(handler));
}

void PowerProfilesPowerState::read(const QString &service)
{
    const Endpoint *e = endpointForService(service);
    if (!e)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, QString::fromLatin1(e->path), DBusNames::properties, QStringLiteral("Get"));
    call << QString::fromLatin1(e->interface) << kActiveProfile;
    // Asking for an absent name must not start anything: the daemon is a system service.
    call.setAutoStartService(false);
    auto *pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call, DBusNames::replyTimeoutMs), this);
    const quint64 generation = m_generations.value(service);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
        [this, service, generation](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            const QDBusPendingReply<QDBusVariant> reply = *w;
            if (reply.isError())
                return; // absent or refusing: nothing known, low power stays off
            if (m_generations.value(service) != generation)
                return; // a change notice arrived meanwhile and is newer
            setProfile(service, reply.value().variant().toString());
        });
}

void PowerProfilesPowerState::onPropertiesChanged(
    const QString &interface, const QVariantMap &changed, const QStringList &invalidated)
{
    const Endpoint *e = endpointForInterface(interface);
    if (!e)
        return;
    const QString service = QString::fromLatin1(e->service);
    if (changed.contains(kActiveProfile)) {
        m_generations[service] += 1;
        setProfile(service, changed.value(kActiveProfile).toString());
    } else if (invalidated.contains(kActiveProfile))
        read(service);
}

void PowerProfilesPowerState::onServiceRegistered(const QString &service)
{
    read(service);
}

void PowerProfilesPowerState::onServiceUnregistered(const QString &service)
{
    m_generations[service] += 1;
    setProfile(service, QString());
}

void PowerProfilesPowerState::setProfile(const QString &service, const QString &profile)
{
    const bool before = isLowPowerModeEnabled();
    if (profile.isEmpty())
        m_profiles.remove(service);
    else
        m_profiles.insert(service, profile);
    if (isLowPowerModeEnabled() != before)
        m_powerChanged.send();
}

} // namespace fingora
