#pragma once
// Secret keyboard entry on an X11 desktop, which has no system-wide flag for it: the screen is
// locked (org.freedesktop.ScreenSaver on the session bus, or logind's LockedHint of our
// session on the system bus), a known password prompt or screen locker shows a window, or
// another program holds the keyboard grabbed. A grab is seen without taking one: the server
// tells the focused window that the focus left it for a grab, and that it came back when the
// grab ended, so the active window (followed through _NET_ACTIVE_WINDOW) and the root are
// watched for those focus changes. This program's own grabs are told apart through the check
// the input source keeps.
//
// The answers are kept up to date from signals and window events on the main thread, so the
// reads are cheap, and every change is told at once. A lock signal counts only from the
// current owner of the service's name, and its argument is not taken for the answer: the
// state is asked again. Until the buses have given their first
// answers (or failed to), and for a moment after a grab begins, until its owner is known, the
// state counts as unknown.

#include "model/core/Signal.h"
#include "platform/ports/SecureEventInput.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <xcb/xcb.h>

#include <functional>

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
    bool isScreenLocked() const override { return m_screenSaverActive || m_lockedHint; }
    bool isStateKnown() const override { return m_pendingAnswers == 0 && !m_grabPending; }
    Subscription onChange(std::function<void()> changed) override;

    // Asked on the main thread whether a grab that began a moment ago is this program's own
    // (its input source's capture or toggle chord). None: every grab is another program's.
    void setOwnGrabCheck(std::function<bool()> isOwnGrab) { m_isOwnGrab = std::move(isOwnGrab); }
    // Another program holds the keyboard grabbed.
    bool foreignGrabActive() const { return m_foreignGrab; }

    // Window classes (instance or class, any case) of password prompts and screen lockers.
    static const QStringList &passwordPromptClasses();
    // How long a new grab counts as unknown before its owner is judged.
    static constexpr int grabSettleMs = 100;

private slots:
    void onScreenSaverActiveChanged(bool active);
    void onLoginSessionPropertiesChanged(
        const QString &interface, const QVariantMap &changed, const QStringList &invalidated);

private:
    void watchScreenSaver();
    void watchLoginSession();
    void askScreenSaver();
    void askLockedHint();
    void readEvents();
    void scanWindows();
    void followActiveWindow();
    void focusModeSeen(std::uint8_t mode);
    void judgeGrab();

    QDBusConnection m_sessionBus;
    QDBusConnection m_systemBus;
    QString m_loginSessionPath;
    int m_pendingAnswers = 0; // first answers of the buses still to come
    Signal<> m_changed;
    bool m_screenSaverActive = false;
    bool m_lockedHint = false;
    std::uint64_t m_screenSaverAsks = 0;
    std::uint64_t m_lockedHintAsks = 0;

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = 0;
    xcb_atom_t m_activeAtom = 0;
    xcb_window_t m_watched = 0; // the active window whose focus changes are selected
    QSocketNotifier *m_notifier = nullptr;
    std::optional<RunningApplication> m_prompt;

    std::function<bool()> m_isOwnGrab;
    bool m_grabbed = false; // the last focus change seen was made by a grab
    bool m_grabPending = false; // a grab began and its owner is not judged yet
    bool m_foreignGrab = false;
    QTimer m_grabSettle;
};

} // namespace fingora
