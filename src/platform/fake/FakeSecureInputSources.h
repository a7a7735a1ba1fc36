#pragma once
// The secure-input monitor's three sources as a test drives them: the system-wide secure entry,
// the front application and the accessibility focus (whose answers can be held back to play a
// slow application).

#include "platform/ports/AccessibilityFocus.h"
#include "platform/ports/FrontApplication.h"
#include "platform/ports/SecureEventInput.h"
#include "platform/ports/TerminalPrompts.h"
#include "runtime/Signal.h"

#include <QHash>

#include <condition_variable>
#include <mutex>

namespace fingora {

class FakeSecureEventInput : public SecureEventInput {
public:
    bool isSecureEventInputEnabled() const override
    {
        ++polls;
        return enabled;
    }
    std::optional<RunningApplication> secureInputHolder() const override { return holder; }
    bool isScreenLocked() const override { return screenLocked; }
    bool isStateKnown() const override { return known; }
    Subscription onChange(std::function<void()> handler) override
    {
        if (!notifies)
            return {};
        return changed.connect(std::move(handler));
    }
    // The backend learns a new state and says so at once.
    void set(bool on, std::optional<RunningApplication> by = std::nullopt)
    {
        enabled = on;
        holder = std::move(by);
        known = true;
        changed.send();
    }

    bool enabled = false;
    std::optional<RunningApplication> holder;
    bool screenLocked = false;
    bool known = true;
    bool notifies = true; // false: a backend that can only be polled
    Signal<> changed;
    mutable int polls = 0;
};

class FakeFrontApplication : public FrontApplication {
public:
    std::optional<RunningApplication> frontmostApplication() const override { return front; }
    Subscription onActivated(
        std::function<void(const std::optional<RunningApplication> &)> handler) override
    {
        return activated.connect(std::move(handler));
    }
    // Makes `app` the front application and tells the observers.
    void activate(std::optional<RunningApplication> app)
    {
        front = app;
        activated.send(app);
    }

    std::optional<RunningApplication> front;
    Signal<std::optional<RunningApplication>> activated;
};

class FakeAccessibilityFocus : public AccessibilityFocus {
public:
    std::optional<Subscription> observeFocus(
        std::int64_t pid, std::function<void()> changed) override
    {
        std::lock_guard lock(m_mutex);
        ++m_setups;
        if (m_failSetup)
            return std::nullopt;
        m_observedPid = pid;
        m_changed = std::move(changed);
        ++m_observers;
        return Subscription([this] {
            std::lock_guard inner(m_mutex);
            --m_observers;
            m_changed = nullptr;
            m_observedPid = 0;
        });
    }
    FocusedField focusedField(std::optional<std::int64_t> pid) override
    {
        std::unique_lock lock(m_mutex);
        ++m_queries;
        m_gateChanged.wait(lock, [&] { return !m_held; });
        const std::int64_t key = pid.value_or(0);
        return m_answers.value(key, m_answers.value(-1, FocusedField::plain));
    }

    // What a query for `pid` answers (-1: any process without an answer of its own).
    void setSecure(std::int64_t pid, bool secure)
    {
        setAnswer(pid, secure ? FocusedField::password : FocusedField::plain);
    }
    void setAnswer(std::int64_t pid, FocusedField answer)
    {
        std::lock_guard lock(m_mutex);
        m_answers.insert(pid, answer);
    }
    // The focus moved inside the observed application.
    void focusChanged()
    {
        std::function<void()> changed;
        {
            std::lock_guard lock(m_mutex);
            changed = m_changed;
        }
        if (changed)
            changed();
    }
    // Holds every query until released, like an application that answers slowly.
    void holdAnswers(bool held)
    {
        {
            std::lock_guard lock(m_mutex);
            m_held = held;
        }
        m_gateChanged.notify_all();
    }
    void setFailSetup(bool fail)
    {
        std::lock_guard lock(m_mutex);
        m_failSetup = fail;
    }
    int setups() const
    {
        std::lock_guard lock(m_mutex);
        return m_setups;
    }
    int liveObservers() const
    {
        std::lock_guard lock(m_mutex);
        return m_observers;
    }
    std::int64_t observedPid() const
    {
        std::lock_guard lock(m_mutex);
        return m_observedPid;
    }
    int queries() const
    {
        std::lock_guard lock(m_mutex);
        return m_queries;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_gateChanged;
    QHash<std::int64_t, FocusedField> m_answers;
    std::function<void()> m_changed;
    std::int64_t m_observedPid = 0;
    bool m_failSetup = false;
    bool m_held = false;
    int m_setups = 0;
    int m_observers = 0;
    int m_queries = 0;
};

// The terminals of every application, as a test sets them.
class FakeTerminalPrompts : public TerminalPrompts {
public:
    TerminalState stateOf(std::int64_t pid) override
    {
        std::lock_guard lock(m_mutex);
        ++m_looks;
        return m_states.value(pid);
    }
    void set(std::int64_t pid, TerminalState state)
    {
        std::lock_guard lock(m_mutex);
        m_states.insert(pid, state);
    }
    int looks() const
    {
        std::lock_guard lock(m_mutex);
        return m_looks;
    }

private:
    mutable std::mutex m_mutex;
    QHash<std::int64_t, TerminalState> m_states;
    int m_looks = 0;
};

} // namespace fingora
