#pragma once
// The power mode from power-profiles-daemon on the system bus: low power while its active
// profile is "power-saver". The daemon is asked without blocking and followed through its
// property changes; while it is absent (or has not answered yet) low power reads as off. Linux
// reports no thermal state here, so it stays nominal.

#include "platform/ports/PowerState.h"
#include "runtime/Signal.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QDBusServiceWatcher;
class QDBusPendingCallWatcher;

namespace fingora {

class PowerProfilesPowerState : public QObject, public PowerState {
    Q_OBJECT
public:
    explicit PowerProfilesPowerState(
        QDBusConnection bus = QDBusConnection::systemBus(), QObject *parent = nullptr);

    bool isLowPowerModeEnabled() const override;
    ThermalState thermalState() const override { return ThermalState::nominal; }
    Subscription onPowerStateChange(std::function<void()> handler) override;
    Subscription onThermalStateChange(std::function<void()> handler) override;

private slots:
    void onPropertiesChanged(
        const QString &interface, const QVariantMap &changed, const QStringList &invalidated);
    void onServiceRegistered(const QString &service);
    void onServiceUnregistered(const QString &service);

private:
    void read(const QString &service);
    void setProfile(const QString &service, const QString &profile);

    QDBusConnection m_bus;
    QDBusServiceWatcher *m_watcher = nullptr;
    // Active profile per bus name of the daemon (it may own both its old and its new name).
    QHash<QString, QString> m_profiles;
    // Bumped by every change notice, so a read answered after one is dropped as stale.
    QHash<QString, quint64> m_generations;
    Signal<> m_powerChanged;
    Signal<> m_thermalChanged; // never sent
};

} // namespace fingora
