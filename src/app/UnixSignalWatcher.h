#pragma once
// Turns SIGINT, SIGTERM and SIGHUP into a Qt signal on the main thread, so a terminal interrupt
// or the session's logout runs the normal quit order. Such a signal always ends the program:
// a second one ends it at once, and so does the first one when the program has not ended
// quitGraceSeconds after its main thread took the request (that thread may be stuck). One that
// comes during start-up, which on a busy machine can outlast the grace time, is taken when
// start-up is done; the clock then runs from there, bounded by startUpCapSeconds in all. A save
// under way then (see SafeFile::SaveUnderWay) is let finish, since ending it would lose what it
// writes: the end waits a second at a time while one is under way and a second after the last,
// but never more than saveCapSeconds past the grace time, so a save that hangs still ends the
// program.

#include <QObject>

class QSocketNotifier;

namespace fingora {

class UnixSignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit UnixSignalWatcher(QObject *parent = nullptr);
    // Catches the signals at once; one that arrives before the watcher exists waits in the
    // pipe and is delivered when the event loop runs.
    static bool catchSignals(unsigned graceSeconds = quitGraceSeconds,
        unsigned saveCap = saveCapSeconds, unsigned startUpCap = startUpCapSeconds);
    // Start-up is done: the main thread now takes a request as soon as it comes.
    static void startUpDone();
#if defined(__SANITIZE_ADDRESS__)
    // An instrumented build quits several times slower, and ending includes its leak check,
    // which the grace alarm would otherwise cut short, report and all.
    static constexpr unsigned quitGraceSeconds = 20;
#else
    static constexpr unsigned quitGraceSeconds = 5;
#endif
    static constexpr unsigned saveCapSeconds = 30;
    static constexpr unsigned startUpCapSeconds = 60;
    ~UnixSignalWatcher() override;

signals:
    void terminationRequested(int signalNumber);

private:
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace fingora
