#pragma once
// Notifications other processes of the same user post to the program, by name, each with an
// object (normally a string).

#include "runtime/Subscription.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace fingora {

class DistributedNotifications {
public:
    virtual ~DistributedNotifications() = default;
    // Runs `handler` on the main thread with the object of every later notification named
    // `name`; the object is invalid when the notification carries none.
    [[nodiscard]] virtual Subscription observe(
        const QString &name, std::function<void(const QVariant &object)> handler)
        = 0;
};

} // namespace fingora
