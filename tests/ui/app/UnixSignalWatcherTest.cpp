#include "app/UnixSignalWatcher.h"
#include "runtime/SafeFile.h"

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

TEST(UnixSignalWatcher, ASaveUnderWayFinishesBeforeTheLimitEndsTheProgramUnlessItHangs)
{
    // A termination signal comes while the program saves (a large store on a busy machine): the
    // save outlasts the grace time, finishes, and the program ends on its own. A save that never
    // finishes still ends it, once the cap is past too.
    struct Case {
        const char *what;
        int saveMs; // < 0: never finishes
        bool endsOnItsOwn;
        int withinMs;
    };
    const Case cases[] = {
        {"a slow save", 2500, true, 6000},
        {"a save that hangs", -1, false, 8000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            UnixSignalWatcher::catchSignals(1, 3);
            const SafeFile::SaveUnderWay saving;
            // Woken by the signals, so the time is measured, not slept whole.
            QElapsedTimer saved;
            saved.start();
            while (c.saveMs < 0 || saved.elapsed() < c.saveMs)
                ::usleep(10000);
            ::_exit(0);
        }
        QElapsedTimer waited;
        waited.start();
        while (!catches(child, SIGTERM) && waited.elapsed() < 10000)
            QThread::msleep(5);
        ::kill(child, SIGTERM);
        const auto status = waitFor(child, c.withinMs);
        if (!status) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        ASSERT_TRUE(status.has_value()) << "still running";
        if (c.endsOnItsOwn) {
            EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "cut off by the limit";
        } else {
            EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
            EXPECT_GE(waited.elapsed(), 3500) << "ended before the cap";
        }
    }
}

} // namespace unix_signal_watcher_test
