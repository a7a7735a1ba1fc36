#pragma once
// The process's notification centre: views and controllers post named commands with an object
// and a small payload, and whoever observes that name acts, so no view holds a reference to the
// application delegate. Main thread only; observers run in the order they were added.

#include "runtime/Signal.h"
#include "runtime/Subscription.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <map>
#include <memory>

namespace fingora {

struct Notification {
    QString name;
    QVariant object;
    QVariantMap userInfo;
};

class NotificationCenter {
public:
    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

    // The centre every command is posted on.
    static NotificationCenter &defaultCenter();

    void post(const QString &name, const QVariant &object = {}, const QVariantMap &userInfo = {});
    // Runs `handler` for every later post of `name` until the subscription ends.
    [[nodiscard]] Subscription observe(
        const QString &name, std::function<void(const Notification &)> handler);

private:
    std::map<QString, std::unique_ptr<Signal<Notification>>> m_signals;
};

} // namespace fingora
