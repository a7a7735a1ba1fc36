#include "platform/ports/MemorySettingsStore.h"

namespace fingora {

QVariant MemorySettingsStore::object(const QString &key) const
{
    std::lock_guard lock(m_mutex);
    return m_values.value(key);
}

void MemorySettingsStore::setObject(const QString &key, const QVariant &value)
{
    if (!storeKindOf(value))
        return;
    std::lock_guard lock(m_mutex);
    m_values.insert(key, value);
    ++m_writes;
}

void MemorySettingsStore::remove(const QString &key)
{
    std::lock_guard lock(m_mutex);
    m_values.remove(key);
    ++m_writes;
}

QStringList MemorySettingsStore::keys() const
{
    std::lock_guard lock(m_mutex);
    return m_values.keys();
}

QMap<QString, QVariant> MemorySettingsStore::snapshot() const
{
    std::lock_guard lock(m_mutex);
    return m_values;
}

int MemorySettingsStore::writeCount() const
{
    std::lock_guard lock(m_mutex);
    return m_writes;
}

} // namespace fingora
