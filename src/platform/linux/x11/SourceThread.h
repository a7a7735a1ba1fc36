#pragma once
// The thread a system-wide key source reads on: started with the source's handler and loop,
// woken from any thread through an event descriptor the loop polls, and ended from the main
// thread, or asked to end from the loop's own handler (the owner joins it later).

#include "platform/ports/InputEventSource.h"

#include <atomic>
#include <functional>
#include <thread>

namespace fingora {

class SourceThread {
public:
    SourceThread() = default;
    ~SourceThread();
    SourceThread(const SourceThread &) = delete;
    SourceThread &operator=(const SourceThread &) = delete;

    // Runs `loop` on a new thread named `name`; the loop runs until stopping() says so.
    void start(const char *name, InputEventSource::Handler handler, std::function<void()> loop);
    // Asks the loop to end and waits for it: true once it has ended and the handler is gone;
    // false when nothing runs, or when asked from the loop's own thread.
    bool stop();
    bool started() const { return m_thread.joinable(); }
    bool stopping() const { return m_stopping; }
    bool onOwnThread() const { return std::this_thread::get_id() == m_threadId; }

    // For the loop's poll: readable once woken.
    int wakeFd() const { return m_wakeFd; }
    void wake() const;
    // Takes the wake-ups seen so far (after the poll said so).
    void takeWakeUps() const;
    // Steady seconds, as the sources stamp their events.
    static double now();

    void deliver(const RawInputEvent &event) const
    {
        if (m_handler)
            m_handler(event);
    }

    std::atomic<bool> running {false};

private:
    InputEventSource::Handler m_handler;
    std::thread m_thread;
    std::atomic<std::thread::id> m_threadId;
    int m_wakeFd = -1;
    std::atomic<bool> m_stopping {false};
};

} // namespace fingora
