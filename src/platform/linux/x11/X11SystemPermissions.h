#pragma once
// The two permissions on an X11 desktop. Input Monitoring: XInput 2.2 is there on the display, so
// every device's raw input can be watched; on a Wayland session, what the key input given says
// (a keyboard of the session's seat opens for reading, logind names the session). Accessibility:
// the accessibility bus is switched on
// (org.a11y.Status IsEnabled on the session bus) and answers; asking for it switches it on,
// which the desktop remembers for the user. The desktop's settings pages open as fixed programs
// with fixed arguments where one is installed.
//
// The Accessibility answer is kept from the bus's change signal and re-read in the background
// on every check, so a check never waits; only the very first one asks and waits (0.3 s at
// most). When that one gets no reply in time (the bus is still starting), the check has no
// answer yet and the background read waits longer for the first one.

#include "platform/ports/PermissionRequests.h"
#include "platform/ports/SystemPermissions.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QDBusMessage;

namespace fingora {

class X11SystemPermissions final : public QObject,
                                   public SystemPermissions,
                                   public PermissionRequests {
    Q_OBJECT
public:
    explicit X11SystemPermissions(
        QByteArray display = {}, QDBusConnection sessionBus = QDBusConnection::sessionBus());

    bool inputMonitoringGranted() const override;
    KeyInputGap keyInputGap() const override;
    bool accessibilityTrusted() const override;
    bool accessibilityAnswered() const override;

    // Whether the accessibility bus itself answers, as its user last found (none: not known
    // yet, which the switch alone then decides). Never waits.
    void setAccessibilityBusCheck(std::function<std::optional<bool>()> reachable)
    {
        m_busReachable = std::move(reachable);
    }
    // What tells whether keys can be read; none: XInput on the display.
    void setKeyInputAccess(const KeyInputAccess *keyInput) { m_keyInput = keyInput; }

    void requestInputMonitoring() override { }
    void requestAccessibility() override;
    bool openSettingsPane(const QString &anchor) override;

    // The program and arguments that open a settings page, when one is installed.
    static std::optional<QStringList> settingsCommand(const QString &anchor);

private slots:
    void onStatusChanged(
        const QString &interface, const QVariantMap &changed, const QStringList &invalidated);

private:
    void refreshAccessibility() const;

    QByteArray m_display;
    QDBusConnection m_sessionBus;
    mutable bool m_inputMonitoring = false;
    // None until the bus has answered.
    mutable std::optional<bool> m_accessibility;
    mutable bool m_firstAsked = false;
    mutable bool m_refreshing = false;
    std::function<std::optional<bool>()> m_busReachable;
    const KeyInputAccess *m_keyInput = nullptr;
};

} // namespace fingora
