#pragma once
// How the practice screens follow what they observe: the observed objects announce a change
// before they store it, so a screen waits for the next turn of the event loop and then lets
// every element of its tree read its values again.

#include "runtime/Signal.h"
#include "runtime/Subscription.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace fingora {

// An element that reads its values from the observed objects.
class HubRefreshable {
public:
    virtual ~HubRefreshable() = default;
    virtual void refresh() = 0;
    // Whether `refresh` refreshes the element's children itself (only those that can change).
    virtual bool refreshesItsChildren() const { return false; }
};

// Refreshes every refreshable widget under `root`, `root` included, parents before children;
// below an element that refreshes its own children, only as that element does.
void refreshTree(QWidget *root);

// Runs `action` once on the next turn of the event loop after any of the watched signals fired,
// however often they fire meanwhile. Ends with its owner.
class DeferredRefresh : public QObject {
    Q_OBJECT
public:
    DeferredRefresh(QObject *owner, std::function<void()> action);
    void watch(Signal<> &signal);
    void schedule();
    // Runs a pending refresh now.
    void flush();

private:
    std::function<void()> m_action;
    SubscriptionBag m_subscriptions;
    bool m_pending = false;
};

} // namespace fingora
