#pragma once
// The user's settings as one JSON document ($XDG_CONFIG_HOME/fingora/settings.json). Reads and
// writes act on memory at once; the file is rewritten atomically on a worker thread, so a write
// cut short never leaves a torn file.

#include "model/core/SerialQueue.h"
#include "platform/ports/SettingsStore.h"

#include <QMap>

#include <mutex>

namespace fingora {

class JsonFileSettingsStore : public SettingsStore {
public:
    explicit JsonFileSettingsStore(QString path);
    ~JsonFileSettingsStore() override; // writes what is pending

    // $XDG_CONFIG_HOME/fingora/settings.json
    static QString defaultPath();

    QVariant object(const QString &key) const override;
    void setObject(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;
    QStringList keys() const override;
    void flush() override;

    const QString &path() const { return m_path; }

private:
    void load();
    void scheduleWrite();
    void writeNow();

    QString m_path;
    mutable std::mutex m_mutex;
    QMap<QString, QVariant> m_values;
    bool m_writeQueued = false;
    SerialQueue m_queue{QStringLiteral("com.fingora.app.settings")};
};

} // namespace fingora
