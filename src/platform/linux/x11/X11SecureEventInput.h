#pragma once
// Secret keyboard entry on an X11 desktop, which has no system-wide flag for it: the screen is
// locked (org.freedesktop.ScreenSaver on the session bus, or logind's LockedHint of our
// session on the system bus), a known password prompt or screen locker shows a window, or
// another program holds the keyboard grabbed. A grab is seen without holding one: the server
// tells the window that has the focus that the focus left it for a grab, and that it came back
// when the grab ended, so the root and every top-level window (frames included, which hear of
// their clients' focus) are watched for those focus changes. A grab that already holds when
// the program starts, or when the key source connects anew, tells nobody: the server is asked
// then, by a grab on a small window of our own, which it refuses while another client holds
// the keyboard and which is let go at once when it succeeds. This program's own grabs are told
// apart through the check the input source keeps; one that ends where no watched window hears
// of it is found ended the same way, before another program is believed to hold the keyboard.
//
// The answers are kept up to date from signals and window events on the main thread, so the
// reads are cheap, and every change is told at once. A lock signal counts only from the
// current owner of the service's name, and its argument is not taken for the answer: the
// state is asked again. Until the buses have given their first
// answers (or failed to), and for a moment after a grab begins, until its owner is known, the
// state counts as unknown.

#include "platform/ports/SecureEventInput.h"
#include "runtime/Signal.h"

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
    void keySourceRestarted() override;

    // Asked on the main thread, when a grab begins and again a moment later, whether it is this
    // program's own (its input source's capture or toggle chord, an open popup); either yes
    // makes it ours. None: every grab is another program's.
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
    // What the server answers a grab of our own.
    enum class GrabProbe { free, held, unknown };

    void watchScreenSaver();
    void watchLoginSession();
    void askScreenSaver();
    void askLockedHint();
    // The display connection with its watches; false when the server cannot be reached.
    bool connectDisplay();
    void readEvents();
    void scanWindows();
    void watchFocusOf(xcb_window_t window);
    void focusModeSeen(std::uint8_t mode);
    void grabBegan();
    void grabEnded();
    void judgeGrab();
    GrabProbe probeGrab();
    // The focus changes our own probe caused, which say nothing of other programs.
    bool isProbeEcho(const xcb_generic_event_t *event, std::uint8_t mode) const;
    // A grab may have begun unseen: the server is asked.
    void askServer();

    QDBusConnection m_sessionBus;
    QDBusConnection m_systemBus;
    QString m_loginSessionPath;
    int m_pendingAnswers = 0; // first answers of the buses still to come
    Signal<> m_changed;
    bool m_screenSaverActive = false;
    bool m_lockedHint = false;
    std::uint64_t m_screenSaverAsks = 0;
    std::uint64_t m_lockedHintAsks = 0;

    QByteArray m_display;
    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_probeWindow = 0;
    xcb_atom_t m_pidAtom = 0;
    QSocketNotifier *m_notifier = nullptr;
    // The requests of the last probe that held the keyboard for a moment.
    std::uint32_t m_probeGrabSequence = 0;
    std::uint32_t m_probeUngrabSequence = 0;
    std::optional<RunningApplication> m_prompt;

    std::function<bool()> m_isOwnGrab;
    bool m_grabbed = false; // the last focus change seen was made by a grab
    bool m_grabPending = false; // a grab began and its owner is not judged yet
    bool m_ownWhenBegun = false; // this program's own grab was in place when it began
    bool m_foreignGrab = false;
    QTimer m_grabSettle;
};

} // namespace fingora
