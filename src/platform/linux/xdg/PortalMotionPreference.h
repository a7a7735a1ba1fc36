#pragma once
// The reduce-motion wish from the XDG desktop portal's settings: the appearance namespace's
// "reduced-motion" where the portal offers it, and GNOME's "enable-animations" switch as the
// desktops expose it through the portal. Read once without blocking, then followed through the
// portal's change signal; while the portal has not answered (or is absent) it reads as off.

#include "platform/ports/MotionPreference.h"
#include "runtime/Signal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>

#include <optional>

namespace fingora {

class PortalMotionPreference : public QObject, public MotionPreference {
    Q_OBJECT
public:
    explicit PortalMotionPreference(
        QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    bool reduceMotion() const override;
    Subscription onChange(std::function<void()> handler) override;

private slots:
    void onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value);

private:
    void read(const QString &ns, const QString &key);
    void apply(const QString &ns, const QString &key, const QVariant &value);

    QDBusConnection m_bus;
    std::optional<bool> m_reducedMotion; // appearance "reduced-motion" is 1
    std::optional<bool> m_animationsEnabled; // GNOME "enable-animations"
    Signal<> m_changed;
};

} // namespace fingora
