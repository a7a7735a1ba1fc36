#pragma once
// The production main queue: the Qt event loop of the thread that creates it.

#include "model/core/Scheduler.h"

#include <QHash>
#include <QObject>

#include <chrono>

class QTimer;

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
    QObject m_context;
    QHash<TimerId, QTimer *> m_timers;
    TimerId m_nextId = 1;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace fingora
