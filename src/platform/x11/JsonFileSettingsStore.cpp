#include "platform/x11/JsonFileSettingsStore.h"

#include "model/core/Log.h"
#include "platform/ports/StoreCodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace fingora {

JsonFileSettingsStore::JsonFileSettingsStore(QString path) : m_path(std::move(path))
{
    load();
}

JsonFileSettingsStore::~JsonFileSettingsStore()
{
    flush();
}

QString JsonFileSettingsStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/fingora/settings.json");
}

void JsonFileSettingsStore::load()
{
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcStore) << "cannot read" << m_path << file.errorString();
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (auto values = StoreCodec::decodeDocument(bytes)) {
        m_values = std::move(*values);
        return;
    }
    // Keep the unreadable file for the user instead of overwriting it with defaults.
    const QString aside = m_path + QStringLiteral(".unreadable-")
                          + QString::number(QDateTime::currentSecsSinceEpoch());
    QFile::rename(m_path, aside);
    qCWarning(lcStore) << "unreadable settings file moved to" << aside;
}

QVariant JsonFileSettingsStore::object(const QString &key) const
{
    std::lock_guard lock(m_mutex);
    return m_values.value(key);
}

void JsonFileSettingsStore::setObject(const QString &key, const QVariant &value)
{
    if (!storeKindOf(value))
        return;
    {
        std::lock_guard lock(m_mutex);
        m_values.insert(key, value);
    }
    scheduleWrite();
}

void JsonFileSettingsStore::remove(const QString &key)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_values.contains(key))
            return;
        m_values.remove(key);
    }
    scheduleWrite();
}

QStringList JsonFileSettingsStore::keys() const
{
    std::lock_guard lock(m_mutex);
    return m_values.keys();
}

void JsonFileSettingsStore::flush()
{
    m_queue.flush();
}

void JsonFileSettingsStore::scheduleWrite()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_writeQueued)
            return; // the queued write will take this change with it
        m_writeQueued = true;
    }
    m_queue.async([this] { writeNow(); });
}

void JsonFileSettingsStore::writeNow()
{
    QMap<QString, QVariant> snapshot;
    {
        std::lock_guard lock(m_mutex);
        m_writeQueued = false;
        snapshot = m_values;
    }
    const QByteArray bytes = StoreCodec::encodeDocument(snapshot);
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        qCWarning(lcStore) << "cannot write" << m_path << file.errorString();
}

} // namespace fingora
