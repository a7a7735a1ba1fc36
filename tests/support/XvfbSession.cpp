#include "support/XvfbSession.h"

#include "support/XProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>

#include <sys/prctl.h>

namespace fingora {

namespace {

// What a window manager is started with: kept away from session managers and, for xfwm4, from
// compositing on its own. Each announces itself by name on the root (_NET_SUPPORTING_WM_CHECK).
struct WindowManager {
    const char *name;
    QStringList arguments;
};
const WindowManager kWindowManagers[] = {
    {"openbox", {QStringLiteral("--sm-disable")}},
    {"xfwm4", {QStringLiteral("--compositor=off"), QStringLiteral("--sm-client-disable")}},
};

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

QStringList XvfbSession::windowManagers()
{
    QStringList names;
    for (const WindowManager &wm : kWindowManagers)
        names << QLatin1String(wm.name);
    return names;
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
    // Clients first, the server last.
    m_compositor.reset();
    m_windowManager.reset();
    m_accessibility.reset(); // takes its own bus with it
    m_bus.reset();
    m_server.reset();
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
    if (!m_server)
        return;
    m_server->kill();
    // Its clients go with it.
    for (auto *client : {&m_windowManager, &m_compositor, &m_accessibility}) {
        if (*client)
            (*client)->expectEnd();
    }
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

std::unique_ptr<SessionProcess> XvfbSession::part(const QString &name) const
{
    return std::make_unique<SessionProcess>(
        name, m_folder->path() + QLatin1Char('/') + name + QStringLiteral(".log"));
}

bool XvfbSession::failed(const SessionProcess &part)
{
    m_error = part.error();
    return false;
}

bool XvfbSession::startServer()
{
    // The server takes the first display whose sockets it can make. The one in the abstract
    // namespace is the lock that holds across mount namespaces (another desktop's server may
    // have no file here), and clients try it first: so it is kept (no -nolisten local).
    m_server = part(QStringLiteral("Xvfb"));
    const QByteArray number = m_server->startForLine(QStringLiteral("Xvfb"), [this](int fd) {
        QStringList arguments {QStringLiteral("-displayfd"), QString::number(fd),
            QStringLiteral("-screen"), QStringLiteral("0"), m_options.screen,
            QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")};
        return arguments + m_options.serverArguments;
    });
    bool ok = false;
    number.toInt(&ok);
    if (!ok)
        return failed(*m_server);
    m_display = u':' + QString::fromLatin1(number);
    return true;
}

bool XvfbSession::startWeston()
{
    m_server = part(QStringLiteral("weston"));
    const QString socket = QStringLiteral("fingora-")
        + QFileInfo(m_folder->path()).fileName().section(u'-', -1);
    // Its own log and its output in one file, both appended.
    QStringList arguments {QStringLiteral("--backend=headless-backend.so"),
        QStringLiteral("--xwayland"), QStringLiteral("--use-pixman"),
        QStringLiteral("--socket=") + socket,
        QStringLiteral("--width=") + m_options.screen.section(u'x', 0, 0),
        QStringLiteral("--height=") + m_options.screen.section(u'x', 1, 1),
        // Never blanked or locked for idleness while a test waits.
        QStringLiteral("--idle-time=0"), QStringLiteral("--log=") + m_server->logPath()};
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
    if (!m_server->start(QStringLiteral("weston"), arguments))
        return failed(*m_server);
    // Weston picks the first free X display itself and says which in its log.
    const bool listening = m_server->waitUntil(
        [&] {
            QFile file(m_server->logPath());
            if (!file.open(QIODevice::ReadOnly))
                return false;
            const QByteArray text = file.readAll();
            const qsizetype at = text.indexOf("xserver listening on display :");
            const qsizetype end = at < 0 ? -1 : text.indexOf('\n', at);
            if (end < 0)
                return false;
            const QByteArray line = text.mid(at, end - at);
            m_display = QString::fromLatin1(line.mid(line.indexOf(':'))).trimmed();
            return true;
        },
        QStringLiteral("listening on an X display"));
    if (!listening)
        return failed(*m_server);
    setVariable("WAYLAND_DISPLAY", socket.toLocal8Bit());
    return true;
}

bool XvfbSession::startBus()
{
    // Listening inside the session's folder, with the usual session services.
    m_bus = std::make_unique<SessionBus>(SessionBus::Services::standard, m_folder->path());
    if (!m_bus->isRunning()) {
        m_error = m_bus->errorString();
        return false;
    }
    m_busAddress = m_bus->address();
    return true;
}

bool XvfbSession::startWindowManager()
{
    const QString &name = m_options.windowManagerName;
    const WindowManager *wm = nullptr;
    for (const WindowManager &known : kWindowManagers) {
        if (name == QLatin1String(known.name))
            wm = &known;
    }
    if (!wm) {
        m_error = QStringLiteral("unknown window manager %1").arg(name);
        return false;
    }
    m_windowManager = part(name);
    if (!m_windowManager->start(name, wm->arguments, environment()))
        return failed(*m_windowManager);
    // It manages the screen once it names itself on the root: the name shows that the manager
    // there is the one started here.
    XProbe probe(m_display);
    if (!probe.isConnected()) {
        m_error = QStringLiteral("cannot connect to the session's display %1").arg(m_display);
        return false;
    }
    if (!m_windowManager->waitUntil(
            [&] { return probe.windowManagerName().contains(name, Qt::CaseInsensitive); },
            QStringLiteral("managing the screen")))
        return failed(*m_windowManager);
    return true;
}

bool XvfbSession::startCompositor()
{
    m_compositor = part(QStringLiteral("xcompmgr"));
    if (!m_compositor->start(QStringLiteral("xcompmgr"), {}, environment()))
        return failed(*m_compositor);
    XProbe probe(m_display);
    if (!probe.isConnected()) {
        m_error = QStringLiteral("cannot connect to the session's display %1").arg(m_display);
        return false;
    }
    if (!m_compositor->waitUntil(
            [&] { return probe.compositing(); }, QStringLiteral("compositing the screen")))
        return failed(*m_compositor);
    return true;
}

bool XvfbSession::startAccessibilityBus()
{
    if (m_busAddress.isEmpty()) {
        m_error = QStringLiteral("the accessibility bus needs the session bus");
        return false;
    }
    m_accessibility = part(QStringLiteral("at-spi-bus-launcher"));
    if (!m_accessibility->start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
            {QStringLiteral("--launch-immediately")}, environment()))
        return failed(*m_accessibility);
    // Asked without activating, so the session bus does not start a second launcher.
    const bool owned = m_accessibility->waitUntil(
        [&] {
            const Result r = run(QStringLiteral("dbus-send"),
                {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                    QStringLiteral("--dest=org.freedesktop.DBus"),
                    QStringLiteral("/org/freedesktop/DBus"),
                    QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                    QStringLiteral("string:org.a11y.Bus")});
            return r.exitCode == 0 && r.standardOutput.contains("boolean true");
        },
        QStringLiteral("on the session bus"));
    if (!owned)
        return failed(*m_accessibility);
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
    if (!process.waitForStarted(SessionProcess::startDeadlineMs)) {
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
    // It ends with the test, as the session's own parts do.
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process->start(program, arguments);
    return process;
}

} // namespace fingora
