#include "ui/hub/HubRefresh.h"

#include <QTimer>

namespace fingora {

void refreshTree(QWidget *root)
{
    if (!root)
        return;
    if (auto *r = dynamic_cast<HubRefreshable *>(root)) {
        r->refresh();
        if (r->refreshesItsChildren())
            return;
    }
    // A refresh may rebuild children: walk a snapshot, guarded.
    QList<QPointer<QWidget>> children;
    for (QObject *o : root->children()) {
        if (auto *w = qobject_cast<QWidget *>(o))
            children << w;
    }
    for (const QPointer<QWidget> &w : children) {
        if (w && !w->isWindow())
            refreshTree(w);
    }
}

DeferredRefresh::DeferredRefresh(QObject *owner, std::function<void()> action)
    : QObject(owner)
    , m_action(std::move(action))
{ }

void DeferredRefresh::watch(Signal<> &signal)
{
    m_subscriptions += signal.connect([this] { schedule(); });
}

void DeferredRefresh::schedule()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] { flush(); });
}

void DeferredRefresh::flush()
{
    if (!m_pending)
        return;
    m_pending = false;
    if (m_action)
        m_action();
}

} // namespace fingora
