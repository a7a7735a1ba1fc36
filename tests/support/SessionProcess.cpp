#include "support/SessionProcess.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace fingora {

namespace {

constexpr int kLogQuoted = 4000;

} // namespace

SessionProcess::SessionProcess(QString name, QString logPath)
    : m_name(std::move(name))
    , m_logPath(std::move(logPath))
{ }

SessionProcess::~SessionProcess()
{
    stop();
}

bool SessionProcess::start(
    const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(environment);
    m_process->setStandardOutputFile(m_logPath, QIODevice::Append);
    m_process->setStandardErrorFile(m_logPath, QIODevice::Append);
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process->start(program, arguments);
    if (m_process->waitForStarted(startDeadlineMs))
        return true;
    m_error = QStringLiteral("%1 did not start: %2").arg(m_name, m_process->errorString());
    m_process.reset();
    return false;
}

QByteArray SessionProcess::startForLine(const QString &program,
    const std::function<QStringList(int fd)> &arguments, const QProcessEnvironment &environment)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        m_error = QStringLiteral("cannot make a pipe for %1").arg(m_name);
        return {};
    }
    const int writeEnd = fds[1];
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(environment);
    m_process->setStandardOutputFile(m_logPath, QIODevice::Append);
    m_process->setStandardErrorFile(m_logPath, QIODevice::Append);
    // Only this child keeps the write end, so the pipe ends when it does.
    m_process->setChildProcessModifier([writeEnd] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::fcntl(writeEnd, F_SETFD, 0);
    });
    m_process->start(program, arguments(writeEnd));
    const bool started = m_process->waitForStarted(startDeadlineMs);
    ::close(writeEnd);
    QByteArray text;
    bool closed = false;
    const bool got = started
        && waitUntil(
            [&] {
                pollfd p {fds[0], POLLIN, 0};
                while (!closed && ::poll(&p, 1, 0) > 0) {
                    char buffer[256];
                    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
                    if (n <= 0)
                        closed = true;
                    else
                        text.append(buffer, n);
                }
                return text.contains('\n');
            },
            QStringLiteral("ready"));
    ::close(fds[0]);
    if (!started) {
        m_error = QStringLiteral("%1 did not start: %2").arg(m_name, m_process->errorString());
        m_process.reset();
        return {};
    }
    return got ? text.left(text.indexOf('\n')).trimmed() : QByteArray();
}

bool SessionProcess::waitUntil(
    const std::function<bool()> &ready, const QString &state, int pollMs, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (ready())
            return true;
        if (!isRunning()) {
            m_error = QStringLiteral("%1 ended before it was %2: %3").arg(m_name, state, ending());
            return false;
        }
        if (waited.elapsed() >= timeoutMs) {
            m_error = QStringLiteral("%1 was not %2 after %3 s: %4")
                          .arg(m_name, state)
                          .arg(timeoutMs / 1000)
                          .arg(ending());
            return false;
        }
        // Waiting on its end, so an exit is seen at once (the process's state is only brought
        // up to date by a wait or by the event loop, which does not run here).
        m_process->waitForFinished(pollMs);
    }
}

QString SessionProcess::ending() const
{
    QString how;
    if (!m_process)
        how = QStringLiteral("it never started");
    else if (m_process->state() != QProcess::NotRunning)
        how = QStringLiteral("it still runs");
    else if (m_process->exitStatus() == QProcess::CrashExit)
        how = QStringLiteral("it was ended by a signal");
    else
        how = QStringLiteral("it exited with code %1").arg(m_process->exitCode());
    QFile log(m_logPath);
    QByteArray text;
    if (log.open(QIODevice::ReadOnly)) {
        log.seek(std::max<qint64>(0, log.size() - kLogQuoted));
        text = log.readAll();
    }
    if (text.trimmed().isEmpty())
        return how + QStringLiteral("; it wrote nothing");
    return QStringLiteral("%1; the end of what it wrote (%2):\n%3")
        .arg(how, m_logPath, QString::fromLocal8Bit(text.trimmed()));
}

void SessionProcess::stop(int graceMs)
{
    if (!m_process)
        return;
    // Its end is known only once waited on.
    if (m_process->state() != QProcess::NotRunning)
        m_process->waitForFinished(0);
    if (m_process->state() == QProcess::NotRunning) {
        if (!m_stopping && m_error.isEmpty())
            std::fprintf(stderr, "test desktop: %s ended during the test: %s\n", qPrintable(m_name),
                qPrintable(ending()));
    } else {
        m_process->terminate();
        if (!m_process->waitForFinished(graceMs)) {
            m_process->kill();
            m_process->waitForFinished(1000);
        }
    }
    m_process.reset();
}

void SessionProcess::kill()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    m_stopping = true;
    m_process->kill();
    m_process->waitForFinished(3000);
}

} // namespace fingora
