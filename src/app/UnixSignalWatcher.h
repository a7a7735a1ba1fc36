#pragma once
// Turns SIGINT, SIGTERM and SIGHUP into a Qt signal on the main thread, so a terminal interrupt
// or the session's logout runs the normal quit order. Such a signal always ends the program:
// a second one ends it at once, and so does the first one when the program has not ended
// quitGraceSeconds later (its main thread may be stuck).

#include <QObject>

class QSocketNotifier;

namespace fingora {

class UnixSignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit UnixSignalWatcher(QObject *parent = nullptr);
    // Catches the signals at once; one that arrives before the watcher exists waits in the
    // pipe and is delivered when the event loop runs.
    static bool catchSignals(unsigned graceSeconds = quitGraceSeconds);
    static constexpr unsigned quitGraceSeconds = 5;
    ~UnixSignalWatcher() override;

signals:
    void terminationRequested(int signalNumber);

private:
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace fingora
