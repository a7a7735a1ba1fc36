#pragma once
// Secret keyboard entry on an X11 desktop, which has no system-wide flag for it: the screen is
// locked (org.freedesktop.ScreenSaver on the session bus, or logind's LockedHint of our
// session on the system bus), or a known password prompt or screen locker shows a window (such
// programs hold the keyboard while they do). The answers are kept up to date from signals and
// window events on the main thread, so the reads are cheap, and every change is told at once.
// Until the buses have given their first answers (or failed to) the state counts as unknown.

#include "model/core/Signal.h"
#include "platform/ports/SecureEventInput.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <xcb/xcb.h>

class QSocketNotifier;
class QDBusMessage;

namespace fingora {

class X11SecureEventInput final : public QObject, public SecureEventInput {
    Q_OBJECT
public:
    explicit X11SecureEventInput(QByteArray display = {},
        QDBusConnection sessionBus = QDBusConnection::sessionBus(),
        QDBusConnection systemBus = QDBusConnection::systemBus());
    ~X11SecureEventInput() override;

    bool isSecureEventInputEnabled() const override;
    std::optional<RunningApplication> secureInputHolder() const override;
    bool isStateKnown() const override { return m_pendingAnswers == 0; }
    Subscription onChange(std::function<void()> changed) override;

    // Window classes (instance or class, any case) of password prompts and screen lockers.
    static const QStringList &passwordPromptClasses();

private slots:
    void onScreenSaverActiveChanged(bool active);
    void onLoginSessionPropertiesChanged(
        const QString &interface, const QVariantMap &changed, const QStringList &invalidated);

private:
    void watchScreenSaver();
    void watchLoginSession();
    void readEvents();
    void scanWindows();

    QDBusConnection m_sessionBus;
    QDBusConnection m_systemBus;
    QString m_loginSessionPath;
    int m_pendingAnswers = 0; // first answers of the buses still to come
    Signal<> m_changed;
    bool m_screenSaverActive = false;
    bool m_lockedHint = false;

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = 0;
    QSocketNotifier *m_notifier = nullptr;
    std::optional<RunningApplication> m_prompt;
};

} // namespace fingora
