#pragma once
// Distributed notifications a test posts itself.

#include "platform/ports/DistributedNotifications.h"
#include "runtime/Signal.h"

#include <map>
#include <memory>

namespace fingora {

class FakeDistributedNotifications : public DistributedNotifications {
public:
    Subscription observe(
        const QString &name, std::function<void(const QVariant &)> handler) override
    {
        auto &signal = m_signals[name];
        if (!signal)
            signal = std::make_unique<Signal<QVariant>>();
        return signal->connect(std::move(handler));
    }
    // Delivers a notification as another process posting it would.
    void post(const QString &name, const QVariant &object)
    {
        const auto found = m_signals.find(name);
        if (found != m_signals.end())
            found->second->send(object);
    }

private:
    std::map<QString, std::unique_ptr<Signal<QVariant>>> m_signals;
};

} // namespace fingora
