#pragma once
// A process a test desktop starts (its X server, window manager, compositor, buses). It ends
// with the test, even one a crash or a sanitizer ends at once: left behind, it would keep the
// test's output open and ctest waiting on it. What it writes goes to a log file of its own,
// quoted whenever it fails to come up or ends before it is stopped.
//
// Every wait for one to come up lasts while it runs, up to startDeadlineMs: on a machine busy
// with other work (parallel tests, another build) starting a window manager took 15 s, and a
// desktop that is merely slow must not fail a test.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace fingora {

class SessionProcess {
public:
    static constexpr int startDeadlineMs = 60000;

    // `name` names it in messages; its output goes to `logPath`.
    SessionProcess(QString name, QString logPath);
    ~SessionProcess();
    SessionProcess(const SessionProcess &) = delete;
    SessionProcess &operator=(const SessionProcess &) = delete;

    // Starts it and waits until it runs; false, with error() saying why, when it cannot.
    bool start(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    // Starts it with the write end of a pipe open in it (`arguments` is given its descriptor
    // number) and waits for the first line it writes there: how an X server tells its display
    // (-displayfd) and a bus daemon its address (--print-address). Empty on failure.
    QByteArray startForLine(const QString &program,
        const std::function<QStringList(int fd)> &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    // Waits while it runs until `ready` holds, checking every `pollMs`; on failure error() says
    // whether it ended (and how) or was still not `state` at the deadline, with its log.
    bool waitUntil(const std::function<bool()> &ready, const QString &state, int pollMs = 20,
        int timeoutMs = startDeadlineMs);

    bool isRunning() const { return m_process && m_process->state() != QProcess::NotRunning; }
    qint64 processId() const { return isRunning() ? m_process->processId() : 0; }
    const QString &name() const { return m_name; }
    const QString &logPath() const { return m_logPath; }
    // Why it failed to come up.
    const QString &error() const { return m_error; }
    // How it ended and the end of its log, for a message.
    QString ending() const;
    // Ends it: asks, then kills it if it does not end within `graceMs`. An end of its own before
    // this (an exit, a crash) is written to the test's error output with its log.
    void stop(int graceMs = 3000);
    // Kills it at once, as a crash would; it is not reported.
    void kill();
    // It is to end on its own now (a client of a server that was killed): not reported either.
    void expectEnd() { m_stopping = true; }

private:
    QString m_name;
    QString m_logPath;
    std::unique_ptr<QProcess> m_process;
    QString m_error;
    bool m_stopping = false;
};

} // namespace fingora
