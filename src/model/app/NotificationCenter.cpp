#include "model/app/NotificationCenter.h"

namespace fingora {

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::post(
    const QString &name, const QVariant &object, const QVariantMap &userInfo)
{
    const auto found = m_signals.find(name);
    if (found == m_signals.end())
        return;
    found->second->send(Notification {name, object, userInfo});
}

Subscription NotificationCenter::observe(
    const QString &name, std::function<void(const Notification &)> handler)
{
    auto &signal = m_signals[name];
    if (!signal)
        signal = std::make_unique<Signal<Notification>>();
    return signal->connect(std::move(handler));
}

} // namespace fingora
