#pragma once
// A main queue on a virtual clock: nothing runs until the test advances time, so delays of
// seconds are exercised in microseconds and in a repeatable order.

#include "runtime/Scheduler.h"

#include <map>
#include <mutex>
#include <utility>

namespace fingora {

class VirtualScheduler final : public Scheduler {
public:
    // 2026-01-01T00:00:00Z unless told otherwise.
    explicit VirtualScheduler(Date start = Date::fromSecondsSince1970(1767225600.0));

    Date now() const override;
    double uptime() const override;
    void post(std::function<void()> fn) override;
    TimerId startTimer(double seconds, std::function<void()> fn) override;
    void stopTimer(TimerId id) override;

    // Runs everything due within the next `seconds`, in time order, then sets the clock.
    void advance(double seconds);
    void advanceTo(Date when);
    // Runs what is due now (posted actions and zero delays), including what they post.
    void runPending() { advance(0); }
    std::size_t pendingCount() const;
    // Time passes while the main queue is busy: the clocks move on and nothing runs; what fell
    // due meanwhile runs, late, at the next advance.
    void stall(double seconds);
    // Moves the wall clock alone, as a clock change of the system does; timers and the steady
    // clock keep their course.
    void stepWallClock(double seconds);

private:
    mutable std::mutex m_mutex;
    Date m_start;
    Date m_now;
    double m_wallOffset = 0;
    std::uint64_t m_seq = 0;
    // (fire time, sequence) -> (id, action); the sequence keeps equal times in FIFO order.
    std::map<std::pair<double, std::uint64_t>, std::pair<TimerId, std::function<void()>>> m_queue;
    std::map<TimerId, std::pair<double, std::uint64_t>> m_byId;
    TimerId m_nextId = 1;
};

} // namespace fingora
