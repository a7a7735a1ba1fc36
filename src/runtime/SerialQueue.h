#pragma once
// One worker thread working through a FIFO of jobs (statistics writes, accessibility reads,
// window resizes). Results go back to the main queue through the scheduler.

#include "runtime/Scheduler.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace fingora {

class SerialQueue {
public:
    explicit SerialQueue(QString label);
    ~SerialQueue(); // runs what is queued, then stops the worker
    SerialQueue(const SerialQueue &) = delete;
    SerialQueue &operator=(const SerialQueue &) = delete;

    void async(std::function<void()> job);
    // Runs work on the queue and hands its result to `done` on the main queue.
    template<class R>
    void async(std::function<R()> work, Scheduler &mainQueue, std::function<void(R)> done)
    {
        Scheduler *main = &mainQueue;
        async([work = std::move(work), main, done = std::move(done)]() mutable {
            R result = work();
            main->post([done = std::move(done), result = std::move(result)]() mutable {
                done(std::move(result));
            });
        });
    }
    // Blocks until every job queued before the call has run.
    void flush();
    const QString &label() const { return m_label; }

private:
    void run();

    QString m_label;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    std::uint64_t m_queued = 0;
    std::uint64_t m_done = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace fingora
