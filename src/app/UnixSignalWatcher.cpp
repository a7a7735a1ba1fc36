#include "app/UnixSignalWatcher.h"

#include "runtime/SafeFile.h"

#include <QSocketNotifier>

#include <csignal>
#include <utility>
#include <fcntl.h>
#include <unistd.h>

namespace fingora {

namespace {
int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_requested = 0; // the first termination signal, once one came
unsigned g_graceSeconds = UnixSignalWatcher::quitGraceSeconds;
unsigned g_saveCapSeconds = UnixSignalWatcher::saveCapSeconds;
unsigned g_startUpCapSeconds = UnixSignalWatcher::startUpCapSeconds;
volatile sig_atomic_t g_startedUp = 0;
volatile sig_atomic_t g_waitedForSaves = 0; // seconds past the grace time
volatile sig_atomic_t g_saveSeen = 0; // a save was under way at the last look

// Ends the process as the signal's default action does (only async-signal-safe calls).
void endBy(int sig)
{
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    ::sigaction(sig, &sa, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, sig);
    ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);
}

void onSignal(int sig)
{
    // A second request, or a first one the program could not act on in time (its main thread
    // may be stuck in something that never returns), ends it there and then.
    if (g_requested != 0)
        endBy(sig);
    g_requested = sig;
    const unsigned char byte = static_cast<unsigned char>(sig);
    [[maybe_unused]] const auto written = ::write(g_pipe[1], &byte, 1);
    ::alarm(g_startedUp ? g_graceSeconds : g_startUpCapSeconds);
}

void onGraceOver(int)
{
    // A save under way finishes, and the rest of the quit order gets a second after it.
    if (unsigned(g_waitedForSaves) < g_saveCapSeconds) {
        const bool saving = SafeFile::savesUnderWay() > 0;
        if (saving || g_saveSeen) {
            g_saveSeen = saving;
            g_waitedForSaves = g_waitedForSaves + 1;
            ::alarm(1);
            return;
        }
    }
    endBy(g_requested != 0 ? int(g_requested) : SIGTERM);
}
} // namespace

bool UnixSignalWatcher::catchSignals(unsigned graceSeconds, unsigned saveCap, unsigned startUpCap)
{
    if (g_pipe[0] >= 0)
        return true;
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    g_graceSeconds = graceSeconds;
    g_saveCapSeconds = saveCap;
    g_startUpCapSeconds = startUpCap;
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
    struct sigaction alarm = {};
    alarm.sa_handler = onGraceOver;
    sigemptyset(&alarm.sa_mask);
    ::sigaction(SIGALRM, &alarm, nullptr);
    return true;
}

UnixSignalWatcher::UnixSignalWatcher(QObject *parent) : QObject(parent)
{
    if (!catchSignals())
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        bool taken = false;
        while (::read(g_pipe[0], &byte, 1) == 1) {
            // The quit order's time runs from here, however long start-up held the request.
            if (!std::exchange(taken, true) && g_graceSeconds > 0)
                ::alarm(g_graceSeconds);
            emit terminationRequested(byte);
        }
    });
}

void UnixSignalWatcher::startUpDone()
{
    g_startedUp = 1;
}

UnixSignalWatcher::~UnixSignalWatcher()
{
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    // The grace alarm stays armed: the rest of the quit order is bounded by it too.
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
}

} // namespace fingora
