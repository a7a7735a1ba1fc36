#include "app/UnixSignalWatcher.h"
#include "runtime/SafeFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <csignal>
#include <limits>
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

// Busy for `ms` without looking at signals, as a slow start-up is; woken by them, so the time
// is measured, not slept whole.
void busyFor(int ms)
{
    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < ms)
        ::usleep(10000);
}

TEST(UnixSignalWatcher, ATerminationSignalEndsAProgramWhoseMainThreadIsStuckButNotOneStillStarting)
{
    // Grace 1 s, start-up cap 3 s. A main thread that never gets back to its event loop (it
    // waits on a file that never answers, say) is still ended: after the grace time once it
    // started, at once when the signal comes again, after the cap while it starts. A start-up
    // slower than the grace time that does finish takes the request and quits on its own.
    enum class Child { stuckAfterStart, stuckInStart, slowStartThenQuits };
    struct Case {
        const char *what;
        Child child;
        int signalCount;
        int notBeforeMs;
        int withinMs;
        bool endsOnItsOwn;
    };
    const Case cases[] = {
        {"stuck after start-up", Child::stuckAfterStart, 1, 0, 4000, false},
        {"stuck after start-up, signalled twice", Child::stuckAfterStart, 2, 0, 700, false},
        {"stuck in start-up", Child::stuckInStart, 1, 2500, 8000, false},
        {"a start-up slower than the grace time", Child::slowStartThenQuits, 1, 0, 8000, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Before the handlers: the signal may come as soon as they are in.
            if (c.child == Child::stuckAfterStart)
                UnixSignalWatcher::startUpDone();
            UnixSignalWatcher::catchSignals(1, 30, 3);
            if (c.child != Child::slowStartThenQuits) {
                for (;;)
                    ::pause();
            }
            busyFor(2000);
            UnixSignalWatcher watcher;
            QObject::connect(&watcher, &UnixSignalWatcher::terminationRequested, [] { ::_exit(0); });
            UnixSignalWatcher::startUpDone();
            for (;;)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        QElapsedTimer waited;
        waited.start();
        while (!catches(child, SIGTERM) && waited.elapsed() < 10000)
            QThread::msleep(5);
        ::kill(child, SIGTERM);
        waited.restart();
        if (c.signalCount == 2) {
            EXPECT_FALSE(waitFor(child, 200).has_value()) << "the first one leaves time to quit";
            ::kill(child, SIGTERM);
        }
        const auto status = waitFor(child, c.withinMs);
        if (!status) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        ASSERT_TRUE(status.has_value()) << "still running";
        if (c.endsOnItsOwn) {
            EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "cut off by the grace time";
        } else {
            EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
            EXPECT_GE(waited.elapsed(), c.notBeforeMs) << "ended before the start-up cap";
        }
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
            UnixSignalWatcher::startUpDone();
            UnixSignalWatcher::catchSignals(1, 3);
            const SafeFile::SaveUnderWay saving;
            busyFor(c.saveMs < 0 ? std::numeric_limits<int>::max() : c.saveMs);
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
