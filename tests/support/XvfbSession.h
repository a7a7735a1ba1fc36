#pragma once
// A private desktop session for integration tests, the one place tests start a desktop: its own
// Xvfb (the server picks a free display number), optionally a window manager (openbox, or xfwm4,
// which reparents its clients into frames and has other focus and stacking rules, when
// FINGORA_TEST_WM=xfwm4), a compositor, its own session D-Bus and accessibility bus, and HOME and
// the XDG folders in a temporary folder. While the session lives, DISPLAY,
// DBUS_SESSION_BUS_ADDRESS, HOME and XDG_* of this process name it, so programs the test starts
// and clients it creates in-process use it; the previous values come back when it ends, and
// every process it started is stopped.
//
// Each part is waited for until it is ready (the server's display, the manager's name on the
// root, the compositor's selection, the accessibility bus's name) for as long as it runs, up to
// SessionProcess::startDeadlineMs: a busy machine makes the desktop slow, never wrong. A part
// that fails names why (it ended, and how, or was still not ready) with the end of its log; one
// that ends during the test has its log written to the test's error output.
//
// Use it in a test (or once per suite in SetUpTestSuite, since each session costs a server
// start):
//
//     if (!XvfbSession::isAvailable())
//         GTEST_SKIP() << "Xvfb is not installed";
//     XvfbSession session({.windowManager = true});
//     ASSERT_TRUE(session.isRunning()) << session.errorString().toStdString();
//     const auto result = session.run("setxkbmap", {"de"});
//     ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
//
// With accessibilityBus the session also runs AT-SPI's bus launcher, so GTK and Qt applications
// started in it register on the accessibility bus.
//
// In-process D-Bus clients should connect with QDBusConnection::connectToBus(busAddress(),
// name) rather than QDBusConnection::sessionBus(): Qt connects the latter once per process, so
// it would keep pointing at the first session's (stopped) bus.

#include "support/SessionBus.h"
#include "support/SessionProcess.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTemporaryDir;

namespace fingora {

struct XvfbSessionOptions {
    // Start a window manager and wait until it manages the screen.
    bool windowManager = false;
    // Which one: one of XvfbSession::windowManagers() ("openbox", or "xfwm4" with its own
    // compositor off: a compositor of its own draws where a picture of the root cannot see).
    // Empty: FINGORA_TEST_WM, else openbox.
    QString windowManagerName;
    // Start a private session bus (standard session services stay activatable on it).
    bool sessionBus = true;
    // Start a compositor (xcompmgr) and wait until it manages the screen, so window opacity
    // and translucency show.
    bool compositor = false;
    // Start the accessibility bus (at-spi-bus-launcher) on the session bus; needs sessionBus.
    bool accessibilityBus = false;
    // What org.a11y.Status IsEnabled says from the start, before any application runs.
    bool accessibilityEnabled = true;
    // Xvfb's screen 0 as WIDTHxHEIGHTxDEPTH.
    QString screen = QStringLiteral("1280x800x24");
    // More arguments for Xvfb.
    QStringList serverArguments;
    // In place of Xvfb, a Wayland session: weston's headless backend with XWayland, whose
    // display DISPLAY then names (WAYLAND_DISPLAY names the compositor). The keyboard layout
    // it gives its clients, as weston.ini's keymap_layout; empty for its default.
    bool wayland = false;
    QString waylandLayout;
};

class XvfbSession {
public:
    struct Result {
        bool finished = false; // false: could not start, or timed out (then killed)
        int exitCode = -1;
        QByteArray standardOutput;
        QByteArray standardError;
    };

    // Whether Xvfb is installed (on PATH).
    static bool isAvailable();
    // The window manager sessions start unless told otherwise: FINGORA_TEST_WM, else openbox.
    static QString defaultWindowManager();
    // The window managers a session can run.
    static QStringList windowManagers();
    // Whether weston and XWayland are installed.
    static bool isWaylandAvailable();

    explicit XvfbSession(XvfbSessionOptions options = {});
    ~XvfbSession();
    XvfbSession(const XvfbSession &) = delete;
    XvfbSession &operator=(const XvfbSession &) = delete;

    bool isRunning() const { return m_running; }
    // Why the session could not start.
    const QString &errorString() const { return m_error; }

    // ":N".
    const QString &display() const { return m_display; }
    // Empty without a session bus.
    const QString &busAddress() const { return m_busAddress; }
    // Process ids of the X server and the compositor; 0 when not running.
    qint64 serverPid() const { return m_server ? m_server->processId() : 0; }
    qint64 compositorPid() const { return m_compositor ? m_compositor->processId() : 0; }
    // Kills the X server at once, as a crash would; the rest of the session stays.
    void killServer();
    // Switches org.a11y.Status IsEnabled of the accessibility bus; false when it cannot.
    bool setAccessibilityEnabled(bool enabled) const;

    // The temporary HOME; XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_STATE_HOME and
    // XDG_RUNTIME_DIR are folders inside it.
    QString homePath() const;
    // This process's environment with the session's variables.
    QProcessEnvironment environment() const;

    // Runs a program in the session and waits for it.
    Result run(
        const QString &program, const QStringList &arguments = {}, int timeoutMs = 10000) const;
    // Starts a program in the session and leaves it running; the caller stops it (it is also
    // killed when the returned process object is destroyed).
    std::unique_ptr<QProcess> start(
        const QString &program, const QStringList &arguments = {}) const;

private:
    bool startServer();
    bool startWeston();
    bool startBus();
    bool startWindowManager();
    bool startCompositor();
    bool startAccessibilityBus();
    // A part of the session, its output logged in the session's folder.
    std::unique_ptr<SessionProcess> part(const QString &name) const;
    // Fails the start with the part's error.
    bool failed(const SessionProcess &part);
    void setVariable(const char *name, const QByteArray &value);

    XvfbSessionOptions m_options;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<SessionProcess> m_server;
    std::unique_ptr<SessionBus> m_bus;
    std::unique_ptr<SessionProcess> m_windowManager;
    std::unique_ptr<SessionProcess> m_compositor;
    std::unique_ptr<SessionProcess> m_accessibility;
    QString m_display;
    QString m_busAddress;
    QString m_error;
    bool m_running = false;
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_savedEnvironment;
};

} // namespace fingora
