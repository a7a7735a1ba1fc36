#pragma once
// The production main queue: the Qt event loop of the thread that creates it.

#include "runtime/Scheduler.h"

#include <QHash>
#include <QObject>

#include <chrono>

namespace fingora {

class QtScheduler final : public Scheduler {
public:
    QtScheduler();
    ~QtScheduler() override;

    Date now() const override;
    double uptime() const override;
    void post(std::function<void()> fn) override;
    TimerId startTimer(double seconds, std::function<void()> fn) override;
    void stopTimer(TimerId id) override;

private:
    // Timers are the event loop's own, by id: a repeating main-queue timer re-arms on every
    // tick, and a timer object made and deleted per tick would post a deferred delete (one more
    // wakeup) each time.
    class Context final : public QObject {
    public:
        explicit Context(QtScheduler &owner) : m_owner(owner) {}

    protected:
        void timerEvent(QTimerEvent *event) override;

    private:
        QtScheduler &m_owner;
    };
    struct Pending {
        int loopId = 0;
        std::function<void()> fn;
    };

    void fire(int loopId);

    Context m_context {*this};
    QHash<TimerId, Pending> m_timers;
    QHash<int, TimerId> m_byLoopId;
    TimerId m_nextId = 1;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace fingora
