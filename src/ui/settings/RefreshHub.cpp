#include "ui/settings/RefreshHub.h"

#include <QTimer>

namespace fingora {

RefreshHub::RefreshHub(QObject *parent)
    : QObject(parent)
{ }

void RefreshHub::setRoot(QWidget *root)
{
    m_root = root;
}

void RefreshHub::follow(Signal<> &source)
{
    m_sources += source.connect([this] { schedule(); });
}

void RefreshHub::watch(QObject *owner, std::function<void()> fn)
{
    m_entries.push_back({owner, std::move(fn)});
}

void RefreshHub::schedule()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        if (m_root && !m_root->isVisible())
            return;
        refreshNow();
    });
}

void RefreshHub::refreshNow()
{
    std::erase_if(m_entries, [](const Entry &e) { return !e.owner; });
    // A refresh may add widgets (and so entries): walk a copy.
    const auto entries = m_entries;
    for (const Entry &e : entries) {
        if (e.owner)
            e.fn();
    }
    if (m_root)
        m_root->update();
}

} // namespace fingora
