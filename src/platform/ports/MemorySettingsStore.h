#pragma once
// A store held in memory only: for tests and for private settings states that must never
// write the user's settings.

#include "platform/ports/SettingsStore.h"

#include <QMap>

#include <mutex>

namespace fingora {

class MemorySettingsStore : public SettingsStore {
public:
    MemorySettingsStore() = default;
    explicit MemorySettingsStore(QMap<QString, QVariant> values) : m_values(std::move(values)) {}

    QVariant object(const QString &key) const override;
    void setObject(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;
    QStringList keys() const override;

    QMap<QString, QVariant> snapshot() const;
    // Number of writes and removals so far; lets tests see that nothing was written.
    int writeCount() const;

private:
    mutable std::mutex m_mutex;
    QMap<QString, QVariant> m_values;
    int m_writes = 0;
};

} // namespace fingora
