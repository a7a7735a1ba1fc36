#pragma once
// A scripted input source: tests push raw events, which reach the handler synchronously on the
// pushing thread, and read back what the listener asked the source to swallow.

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
        m_lost = false;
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
        return static_cast<bool>(m_handler) && !m_lost;
    }
    bool reenable() override
    {
        std::lock_guard lock(m_mutex);
        ++m_reenables;
        if (m_reenableWorks)
            m_lost = false;
        return m_reenableWorks;
    }
    void setSwallowedChord(std::optional<KeyChord> chord) override
    {
        std::lock_guard lock(m_mutex);
        m_chord = chord;
    }
    void setKeyboardCaptured(bool captured) override
    {
        std::lock_guard lock(m_mutex);
        m_captured = captured;
    }
    void expectOwnKeys(const std::vector<std::uint16_t> &keyCodes) override
    {
        std::lock_guard lock(m_mutex);
        m_expectedOwnKeys.insert(m_expectedOwnKeys.end(), keyCodes.begin(), keyCodes.end());
    }
    void setAnsiForm(bool ansi) override
    {
        std::lock_guard lock(m_mutex);
        m_ansi = ansi;
    }
    void setPointScale(double scale) override
    {
        std::lock_guard lock(m_mutex);
        m_scale = scale;
    }
    std::optional<bool> ansiForm() const
    {
        std::lock_guard lock(m_mutex);
        return m_ansi;
    }
    std::optional<double> pointScale() const
    {
        std::lock_guard lock(m_mutex);
        return m_scale;
    }
    std::vector<std::uint16_t> expectedOwnKeys() const
    {
        std::lock_guard lock(m_mutex);
        return m_expectedOwnKeys;
    }

    // Delivers an event as the real source would and returns whether the listener let it
    // through; a stopped source delivers nothing and lets everything through.
    bool push(const RawInputEvent &event)
    {
        Handler handler;
        {
            std::lock_guard lock(m_mutex);
            handler = m_handler;
        }
        return handler ? handler(event) : true;
    }
    // The connection drops: the source reports it and stays down unless re-enabling works.
    void loseConnection()
    {
        {
            std::lock_guard lock(m_mutex);
            m_lost = true;
        }
        RawInputEvent lost;
        lost.type = RawEventType::SourceLost;
        push(lost);
    }
    void setFailStart(bool fail)
    {
        std::lock_guard lock(m_mutex);
        m_failStart = fail;
    }
    void setReenableWorks(bool works)
    {
        std::lock_guard lock(m_mutex);
        m_reenableWorks = works;
    }
    int startCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_starts;
    }
    int reenableCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_reenables;
    }
    std::optional<KeyChord> swallowedChord() const
    {
        std::lock_guard lock(m_mutex);
        return m_chord;
    }
    bool keyboardCaptured() const
    {
        std::lock_guard lock(m_mutex);
        return m_captured;
    }

private:
    mutable std::mutex m_mutex;
    Handler m_handler;
    bool m_failStart = false;
    bool m_lost = false;
    bool m_reenableWorks = false;
    int m_starts = 0;
    int m_reenables = 0;
    std::optional<KeyChord> m_chord;
    bool m_captured = false;
    std::optional<bool> m_ansi;
    std::optional<double> m_scale;
    std::vector<std::uint16_t> m_expectedOwnKeys;
};

} // namespace fingora
