#pragma once
// The desktop's colour scheme from the XDG desktop portal (read once without blocking, then
// followed through its change signal); the application palette answers until the portal has.

#include "platform/ports/Appearance.h"
#include "runtime/Signal.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>

#include <optional>

namespace fingora {

class PortalAppearance : public QObject, public Appearance {
    Q_OBJECT
public:
    explicit PortalAppearance(QObject *parent = nullptr);

    bool systemIsDark() const override;
    Subscription onChange(std::function<void()> handler) override;

private slots:
    void onReadReply(const QDBusMessage &reply);
    void onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value);

private:
    void applyScheme(const QVariant &value);

    std::optional<bool> m_portalDark;
    Signal<> m_changed;
};

} // namespace fingora
