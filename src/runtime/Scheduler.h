#pragma once
// The main queue: posted actions, delayed actions and the clock. The production scheduler runs
// on the Qt event loop; tests use a virtual clock that advances only when told to.

#include "runtime/Date.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace fingora {

class Scheduler {
public:
    using TimerId = std::uint64_t;

    virtual ~Scheduler() = default;

    // Wall-clock time.
    virtual Date now() const = 0;
    // Seconds on a steady clock (never jumps).
    virtual double uptime() const = 0;
    // Runs fn on the main queue after the current work; callable from any thread.
    virtual void post(std::function<void()> fn) = 0;

    // One-shot timer primitives on the main queue; used through WorkItem and RepeatingTimer.
    virtual TimerId startTimer(double seconds, std::function<void()> fn) = 0;
    virtual void stopTimer(TimerId id) = 0;
};

// A delayed main-queue action that can be cancelled and re-armed. Destroying it cancels it.
class WorkItem {
public:
    WorkItem() = default;
    WorkItem(Scheduler &scheduler, std::function<void()> action);
    WorkItem(const WorkItem &) = delete;
    WorkItem &operator=(const WorkItem &) = delete;
    WorkItem(WorkItem &&other) noexcept;
    WorkItem &operator=(WorkItem &&other) noexcept;
    ~WorkItem();

    // Cancels a pending run and arms the action to run `seconds` from now.
    void schedule(double seconds);
    void setAction(std::function<void()> action);
    void cancel();
    bool isPending() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// A repeating main-queue timer; stops when destroyed.
class RepeatingTimer {
public:
    RepeatingTimer() = default;
    explicit RepeatingTimer(Scheduler &scheduler);
    RepeatingTimer(const RepeatingTimer &) = delete;
    RepeatingTimer &operator=(const RepeatingTimer &) = delete;
    RepeatingTimer(RepeatingTimer &&) noexcept = default;
    RepeatingTimer &operator=(RepeatingTimer &&) noexcept = default;
    ~RepeatingTimer();

    void start(double interval, std::function<void()> tick);
    void stop();
    bool isActive() const;
    double interval() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace fingora
