#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

namespace program_lifecycle_test {

namespace {

QString programPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fingora");
}

// True once the process catches `sig` (its handler is installed), read from /proc.
bool catchesSignal(qint64 pid, int sig)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (sig - 1)) & 1;
    }
    return false;
}

QProcessEnvironment isolatedEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    // Each test's program is the only one of its "user": no hand-over to another test's.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

} // namespace

TEST(ProgramLifecycle, QuitsCleanlyOnTerminationSignals)
{
    for (int sig : {SIGTERM, SIGINT}) {
        QTemporaryDir home;
        QProcess proc;
        proc.setProcessEnvironment(isolatedEnvironment(home));
        proc.start(programPath(), {});
        ASSERT_TRUE(proc.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (!catchesSignal(proc.processId(), sig) && waited.elapsed() < 20000)
            QThread::msleep(10);
        // Still running after start-up: it waits for work rather than exiting.
        EXPECT_FALSE(proc.waitForFinished(300));
        ::kill(static_cast<pid_t>(proc.processId()), sig);
        // Start-up may still be under way on a busy machine; the signal is taken after it.
        ASSERT_TRUE(proc.waitForFinished(60000)) << sig;
        EXPECT_EQ(proc.exitStatus(), QProcess::NormalExit) << sig;
        EXPECT_EQ(proc.exitCode(), 0) << sig;
    }
}

TEST(ProgramLifecycle, SaysWhatIsMissingWithoutADisplay)
{
    QTemporaryDir home;
    QProcessEnvironment env = isolatedEnvironment(home);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess proc;
    proc.setProcessEnvironment(env);
    proc.start(programPath(), {});
    ASSERT_TRUE(proc.waitForFinished(10000));
    EXPECT_EQ(proc.exitCode(), 1);
    EXPECT_TRUE(proc.readAllStandardError().contains("DISPLAY is not set"));
}

} // namespace program_lifecycle_test
