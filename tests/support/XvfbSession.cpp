#include "support/XvfbSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>

#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace fingora {

namespace {

// A session's processes end with the test, even one a crash or a sanitizer ends at once: left
// behind, they would keep the test's output open and ctest waiting on it.
void endWithTest(QProcess &process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

constexpr int kStartTimeoutMs = 10000;

// Reads what the server writes to its -displayfd descriptor: the display number and a newline.
QByteArray readDisplayNumber(int fd, int timeoutMs)
{
    QByteArray text;
    QElapsedTimer waited;
    waited.start();
    while (!text.contains('\n') && waited.elapsed() < timeoutMs) {
        pollfd p {fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(timeoutMs - waited.elapsed()));
        if (ready <= 0)
            break;
        char buffer[32];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break; // the server exited without a display
        text.append(buffer, n);
    }
    return text.trimmed();
}

} // namespace

bool XvfbSession::isAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}

QString XvfbSession::defaultWindowManager()
{
    const QString named = qEnvironmentVariable("FINGORA_TEST_WM");
    return named.isEmpty() ? QStringLiteral("openbox") : named;
}

bool XvfbSession::isWaylandAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("Xwayland")).isEmpty();
}

XvfbSession::XvfbSession(XvfbSessionOptions options)
    : m_options(std::move(options))
{
    if (m_options.windowManagerName.isEmpty())
        m_options.windowManagerName = defaultWindowManager();
    m_folder = std::make_unique<QTemporaryDir>(
        QDir::tempPath() + QStringLiteral("/fingora-session-XXXXXX"));
    if (!m_folder->isValid()) {
        m_error = QStringLiteral("cannot create a temporary folder");
        return;
    }
    const QString home = homePath();
    for (const char *sub :
        {"", "/.config", "/.local/share", "/.cache", "/.local/state", "/runtime"})
        QDir().mkpath(home + QLatin1String(sub));
    QFile::setPermissions(home + QStringLiteral("/runtime"),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setVariable("HOME", QFile::encodeName(home));
    setVariable("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    setVariable("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    setVariable("XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache")));
    setVariable("XDG_STATE_HOME", QFile::encodeName(home + QStringLiteral("/.local/state")));
    setVariable("XDG_RUNTIME_DIR", QFile::encodeName(home + QStringLiteral("/runtime")));

    // The session is of the kind asked for, whatever desktop the tests run in.
    setVariable("XDG_SESSION_TYPE", m_options.wayland ? "wayland" : "x11");
    if (!m_options.wayland)
        setVariable("WAYLAND_DISPLAY", QByteArray());
    if (!(m_options.wayland ? startWeston() : startServer()))
        return;
    setVariable("DISPLAY", m_display.toLocal8Bit());
    if (m_options.sessionBus) {
        if (!startBus())
            return;
        setVariable("DBUS_SESSION_BUS_ADDRESS", m_busAddress.toLocal8Bit());
    } else {
        // No bus: nothing may reach the caller's session bus either.
        setVariable("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
    }
    if (m_options.accessibilityBus && !startAccessibilityBus())
        return;
    if (m_options.windowManager && !startWindowManager())
        return;
    if (m_options.compositor && !startCompositor())
        return;
    m_running = true;
}

XvfbSession::~XvfbSession()
{
    stop(m_compositor);
    stop(m_windowManager);
    stop(m_accessibility); // takes its own bus with it
    stop(m_bus);
    stop(m_server);
    // Restore in reverse order, so a variable set twice ends with its first saved value.
    for (auto it = m_savedEnvironment.rbegin(); it != m_savedEnvironment.rend(); ++it) {
        if (it->second)
            qputenv(it->first.constData(), *it->second);
        else
            qunsetenv(it->first.constData());
    }
}

void XvfbSession::killServer()
{
    if (!m_server || m_server->state() == QProcess::NotRunning)
        return;
    m_server->kill();
    m_server->waitForFinished(3000);
}

QString XvfbSession::homePath() const
{
    return m_folder ? m_folder->path() + QStringLiteral("/home") : QString();
}

QProcessEnvironment XvfbSession::environment() const
{
    return QProcessEnvironment::systemEnvironment();
}

void XvfbSession::setVariable(const char *name, const QByteArray &value)
{
    const QByteArray key(name);
    m_savedEnvironment.emplace_back(key,
        qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    qputenv(name, value);
}

bool XvfbSession::startServer()
{
    int fds[2];
    if (::pipe(fds) != 0) {
        m_error = QStringLiteral("cannot create a pipe for the display number");
        return false;
    }
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server->setStandardOutputFile(QProcess::nullDevice());
    endWithTest(*m_server);
    QStringList arguments {QStringLiteral("-displayfd"), QString::number(fds[1]),
        QStringLiteral("-screen"), QStringLiteral("0"), m_options.screen,
        QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")};
    arguments += m_options.serverArguments;
    m_server->start(QStringLiteral("Xvfb"), arguments);
    const bool started = m_server->waitForStarted(kStartTimeoutMs);
    ::close(fds[1]);
    const QByteArray number = started ? readDisplayNumber(fds[0], kStartTimeoutMs) : QByteArray();
    ::close(fds[0]);
    bool ok = false;
    number.toInt(&ok);
    if (!ok) {
        m_error = QStringLiteral("Xvfb did not start: %1").arg(m_server->errorString());
        stop(m_server);
        return false;
    }
    m_display = u':' + QString::fromLatin1(number);
    return true;
}

bool XvfbSession::startWeston()
{
    const QString log = m_folder->path() + QStringLiteral("/weston.log");
    const QString socket = QStringLiteral("fingora-")
        + QFileInfo(m_folder->path()).fileName().section(u'-', -1);
    QStringList arguments {QStringLiteral("--backend=headless-backend.so"),
        QStringLiteral("--xwayland"), QStringLiteral("--use-pixman"),
        QStringLiteral("--socket=") + socket,
        QStringLiteral("--width=") + m_options.screen.section(u'x', 0, 0),
        QStringLiteral("--height=") + m_options.screen.section(u'x', 1, 1),
        // Never blanked or locked for idleness while a test waits.
        QStringLiteral("--idle-time=0"), QStringLiteral("--log=") + log};
    const QString config = m_folder->path() + QStringLiteral("/weston.ini");
    QFile ini(config);
    if (!ini.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write weston.ini");
        return false;
    }
    ini.write("[core]\nidle-time=0\n[shell]\nlocking=false\n");
    if (!m_options.waylandLayout.isEmpty())
        ini.write("[keyboard]\nkeymap_layout=" + m_options.waylandLayout.toUtf8() + '\n');
    ini.close();
    arguments << QStringLiteral("--config=") + config;
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server->setStandardOutputFile(QProcess::nullDevice());
    endWithTest(*m_server);
    m_server->start(QStringLiteral("weston"), arguments);
    if (!m_server->waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("weston did not start: %1").arg(m_server->errorString());
        return false;
    }
    // Weston picks the first free X display itself and says which in its log.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kStartTimeoutMs && m_server->state() != QProcess::NotRunning) {
        QFile file(log);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray text = file.readAll();
            const qsizetype at = text.indexOf("xserver listening on display :");
            if (at >= 0 && text.indexOf('\n', at) > at) {
                const QByteArray line = text.mid(at, text.indexOf('\n', at) - at);
                m_display = QString::fromLatin1(line.mid(line.indexOf(':'))).trimmed();
                setVariable("WAYLAND_DISPLAY", socket.toLocal8Bit());
                return true;
            }
        }
        QThread::msleep(20);
    }
    m_error = QStringLiteral("weston gave no X display");
    stop(m_server);
    return false;
}

bool XvfbSession::startBus()
{
    // A bus listening inside the session's folder, with the usual session services.
    const QString config = m_folder->path() + QStringLiteral("/session-bus.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the bus configuration");
        return false;
    }
    file.write(QStringLiteral(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig>\n"
        "  <type>session</type>\n"
        "  <listen>unix:dir=%1</listen>\n"
        "  <standard_session_servicedirs/>\n"
        "  <policy context=\"default\">\n"
        "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
        "    <allow eavesdrop=\"true\"/>\n"
        "    <allow own=\"*\"/>\n"
        "  </policy>\n"
        "</busconfig>\n")
                   .arg(m_folder->path())
                   .toUtf8());
    file.close();

    m_bus = std::make_unique<QProcess>();
    // Not the test's own stderr: services the bus starts inherit it, and one that outlives the
    // session (an accessibility registry) would keep ctest waiting on the test's output.
    m_bus->setStandardErrorFile(m_folder->path() + QStringLiteral("/session-bus.log"));
    endWithTest(*m_bus);
    m_bus->start(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
            QStringLiteral("--config-file=") + config});
    QElapsedTimer waited;
    waited.start();
    QByteArray output;
    while (!output.contains('\n') && waited.elapsed() < kStartTimeoutMs
        && m_bus->state() != QProcess::NotRunning) {
        m_bus->waitForReadyRead(100);
        output += m_bus->readAllStandardOutput();
    }
    m_busAddress = QString::fromLocal8Bit(output).trimmed();
    if (m_busAddress.isEmpty()) {
        m_error = QStringLiteral("dbus-daemon did not start: %1").arg(m_bus->errorString());
        stop(m_bus);
        return false;
    }
    return true;
}

bool XvfbSession::startWindowManager()
{
    const QString &name = m_options.windowManagerName;
    if (name == QLatin1String("xfwm4"))
        m_windowManager = start(name, {QStringLiteral("--compositor=off")});
    else if (name == QLatin1String("openbox"))
        m_windowManager = start(name, {QStringLiteral("--sm-disable")});
    else {
        m_error = QStringLiteral("unknown window manager %1").arg(name);
        return false;
    }
    if (!m_windowManager->waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("%1 did not start: %2").arg(name, m_windowManager->errorString());
        return false;
    }
    // A window manager announces itself through _NET_SUPPORTING_WM_CHECK on the root.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kStartTimeoutMs) {
        const Result r = run(QStringLiteral("xprop"),
            {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (r.exitCode == 0 && r.standardOutput.contains("window id"))
            return true;
        if (m_windowManager->state() == QProcess::NotRunning)
            break;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("%1 did not take the screen").arg(name);
    return false;
}

bool XvfbSession::startCompositor()
{
    m_compositor = start(QStringLiteral("xcompmgr"));
    if (!m_compositor->waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("xcompmgr did not start: %1").arg(m_compositor->errorString());
        return false;
    }
    // A compositor announces itself by owning the _NET_WM_CM_S0 selection.
    xcb_connection_t *c = xcb_connect(m_display.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        m_error = QStringLiteral("cannot connect to the session's display");
        return false;
    }
    const char name[] = "_NET_WM_CM_S0";
    auto atomCookie = xcb_intern_atom(c, 0, sizeof name - 1, name);
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(c, atomCookie, nullptr);
    bool owned = false;
    QElapsedTimer waited;
    waited.start();
    while (atom && waited.elapsed() < kStartTimeoutMs
        && m_compositor->state() != QProcess::NotRunning) {
        auto cookie = xcb_get_selection_owner(c, atom->atom);
        xcb_get_selection_owner_reply_t *reply = xcb_get_selection_owner_reply(c, cookie, nullptr);
        owned = reply && reply->owner != XCB_WINDOW_NONE;
        std::free(reply);
        if (owned)
            break;
        QThread::msleep(20);
    }
    std::free(atom);
    xcb_disconnect(c);
    if (!owned)
        m_error = QStringLiteral("xcompmgr did not take the screen");
    return owned;
}

bool XvfbSession::startAccessibilityBus()
{
    if (m_busAddress.isEmpty()) {
        m_error = QStringLiteral("the accessibility bus needs the session bus");
        return false;
    }
    m_accessibility = start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
        {QStringLiteral("--launch-immediately")});
    if (!m_accessibility->waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("at-spi-bus-launcher did not start: %1")
                      .arg(m_accessibility->errorString());
        return false;
    }
    // Asked without activating, so the session bus does not start a second launcher.
    QElapsedTimer waited;
    waited.start();
    bool owned = false;
    while (!owned && waited.elapsed() < kStartTimeoutMs
        && m_accessibility->state() != QProcess::NotRunning) {
        const Result r = run(QStringLiteral("dbus-send"),
            {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                QStringLiteral("string:org.a11y.Bus")});
        owned = r.exitCode == 0 && r.standardOutput.contains("boolean true");
        if (!owned)
            QThread::msleep(20);
    }
    if (!owned) {
        m_error = QStringLiteral("the accessibility bus did not come up");
        return false;
    }
    if (!setAccessibilityEnabled(m_options.accessibilityEnabled)) {
        m_error = QStringLiteral("cannot switch the accessibility bus");
        return false;
    }
    return true;
}

bool XvfbSession::setAccessibilityEnabled(bool enabled) const
{
    const Result r = run(QStringLiteral("dbus-send"),
        {QStringLiteral("--session"), QStringLiteral("--print-reply"),
            QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.freedesktop.DBus.Properties.Set"), QStringLiteral("string:org.a11y.Status"),
            QStringLiteral("string:IsEnabled"),
            enabled ? QStringLiteral("variant:boolean:true") : QStringLiteral("variant:boolean:false")});
    return r.finished && r.exitCode == 0;
}

XvfbSession::Result XvfbSession::run(
    const QString &program, const QStringList &arguments, int timeoutMs) const
{
    Result result;
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, arguments);
    if (!process.waitForStarted(kStartTimeoutMs)) {
        result.standardError = process.errorString().toLocal8Bit();
        return result;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        result.standardOutput = process.readAllStandardOutput();
        result.standardError = process.readAllStandardError();
        return result;
    }
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}

std::unique_ptr<QProcess> XvfbSession::start(
    const QString &program, const QStringList &arguments) const
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    endWithTest(*process);
    process->start(program, arguments);
    return process;
}

void XvfbSession::stop(std::unique_ptr<QProcess> &process)
{
    if (!process)
        return;
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(1000);
        }
    }
    process.reset();
}

} // namespace fingora
