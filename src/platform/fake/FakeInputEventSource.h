#pragma once
// A scripted input source: tests push raw events, which reach the handler synchronously.

#include "platform/ports/InputEventSource.h"

#include <mutex>

namespace fingora {

class FakeInputEventSource : public InputEventSource {
public:
    bool start(Handler handler) override
    {
        std::lock_guard lock(m_mutex);
        if (m_failStart)
            return false;
        m_handler = std::move(handler);
        ++m_starts;
        return true;
    }
    void stop() override
    {
        std::lock_guard lock(m_mutex);
        m_handler = nullptr;
    }
    bool isRunning() const override
    {
        std::lock_guard lock(m_mutex);
        return static_cast<bool>(m_handler);
    }

    // Delivers an event as the real source would; ignored while stopped.
    void push(const RawInputEvent &event)
    {
        Handler handler;
        {
            std::lock_guard lock(m_mutex);
            handler = m_handler;
        }
        if (handler)
            handler(event);
    }
    void setFailStart(bool fail)
    {
        std::lock_guard lock(m_mutex);
        m_failStart = fail;
    }
    int startCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_starts;
    }

private:
    mutable std::mutex m_mutex;
    Handler m_handler;
    bool m_failStart = false;
    int m_starts = 0;
};

} // namespace fingora
