#pragma once
// RAII handle of one observer registration: destroying or cancelling it detaches the observer,
// so an object that dies can never be called back.

#include <functional>
#include <utility>
#include <vector>

namespace fingora {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    Subscription(Subscription &&other) noexcept : m_cancel(std::exchange(other.m_cancel, {})) {}
    Subscription &operator=(Subscription &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    ~Subscription() { cancel(); }

    void cancel()
    {
        if (auto fn = std::exchange(m_cancel, {}))
            fn();
    }
    bool isActive() const { return static_cast<bool>(m_cancel); }

private:
    std::function<void()> m_cancel;
};

// A bag of subscriptions that all end together with their owner.
class SubscriptionBag {
public:
    void add(Subscription s) { m_items.push_back(std::move(s)); }
    SubscriptionBag &operator+=(Subscription s)
    {
        add(std::move(s));
        return *this;
    }
    void clear() { m_items.clear(); }
    bool empty() const { return m_items.empty(); }

private:
    std::vector<Subscription> m_items;
};

} // namespace fingora
