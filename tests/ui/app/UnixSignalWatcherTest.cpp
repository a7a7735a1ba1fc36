#include "app/UnixSignalWatcher.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace fingora;

namespace unix_signal_watcher_test {

namespace {

bool catches(pid_t pid, int sig)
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

// Waits up to `ms` for the child to end; its wait status, or none.
std::optional<int> waitFor(pid_t child, int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child)
            return status;
        QThread::msleep(10);
    }
    return std::nullopt;
}

} // namespace

TEST(UnixSignalWatcher, ATerminationSignalEndsAProgramWhoseMainThreadIsStuck)
{
    // The main thread never gets back to its event loop (it waits on a file that never
    // answers, say): the signal still ends the program, after the grace time, or at once when
    // it comes again.
    struct Case {
        int count;
        int withinMs;
    };
    const Case cases[] = {{1, 4000}, {2, 700}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            UnixSignalWatcher::catchSignals(2);
            for (;;)
                ::pause();
        }
        QElapsedTimer waited;
        waited.start();
        while (!catches(child, SIGTERM) && waited.elapsed() < 10000)
            QThread::msleep(5);
        ::kill(child, SIGTERM);
        if (c.count == 2) {
            EXPECT_FALSE(waitFor(child, 200).has_value()) << "the first one leaves time to quit";
            ::kill(child, SIGTERM);
        }
        const auto status = waitFor(child, c.withinMs);
        if (!status) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        ASSERT_TRUE(status.has_value()) << "still running";
        EXPECT_TRUE(WIFSIGNALED(*status));
        EXPECT_EQ(WTERMSIG(*status), SIGTERM);
    }
}

} // namespace unix_signal_watcher_test
