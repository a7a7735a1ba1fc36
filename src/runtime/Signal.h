#pragma once
// A main-thread signal with RAII subscriptions. Observers may subscribe, unsubscribe or emit
// again from inside a callback: emission walks a snapshot and skips slots cancelled meanwhile.

#include "runtime/Subscription.h"

#include <functional>
#include <memory>
#include <vector>

namespace fingora {

template<class... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal &) = delete;
    Signal &operator=(const Signal &) = delete;
    ~Signal()
    {
        for (auto &entry : m_state->entries)
            entry->alive = false;
        m_state->entries.clear();
    }

    [[nodiscard]] Subscription connect(Slot slot)
    {
        auto entry = std::make_shared<Entry>(Entry{std::move(slot), true});
        m_state->entries.push_back(entry);
        std::weak_ptr<State> weakState = m_state;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([weakState, weakEntry] {
            auto e = weakEntry.lock();
            if (!e)
                return;
            e->alive = false;
            if (auto s = weakState.lock())
                std::erase(s->entries, e);
        });
    }

    void send(const Args &...args) const
    {
        if (m_state->entries.empty())
            return;
        const auto snapshot = m_state->entries;
        for (const auto &entry : snapshot) {
            if (entry->alive)
                entry->slot(args...);
        }
    }
    void operator()(const Args &...args) const { send(args...); }

    bool hasSubscribers() const { return !m_state->entries.empty(); }

private:
    struct Entry {
        Slot slot;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace fingora
