#include "platform/x11/JsonFileSettingsStore.h"

#include "model/core/Log.h"
#include "model/core/SafeFile.h"
#include "model/core/Scheduler.h"
#include "platform/ports/StoreCodec.h"

#include <QDateTime>
#include <QFile>
#include <QStandardPaths>

namespace fingora {

JsonFileSettingsStore::JsonFileSettingsStore(QString path)
    : m_path(std::move(path))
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
    const SafeFile::ReadResult read = SafeFile::read(m_path);
    using Status = SafeFile::ReadResult::Status;
    if (read.status == Status::missing)
        return;
    if (read.status == Status::ok) {
        if (auto values = StoreCodec::decodeDocument(read.bytes)) {
            m_values = std::move(*values);
            m_stale = QSet<QString>(m_values.keyBegin(), m_values.keyEnd());
            // The entries' texts are made at once, on the queue, so that the first save after
            // start (a quit, say) need not encode the whole store.
            m_queue.async([this] { encodeStale(); });
            return;
        }
    } else {
        qCWarning(lcStore) << "cannot read" << m_path << read.error;
    }
    // Keep what is there for the user instead of overwriting it with defaults.
    const QString aside = m_path + QStringLiteral(".unreadable-")
        + QString::number(QDateTime::currentSecsSinceEpoch());
    if (QFile::rename(m_path, aside)) {
        // It holds the same history as the file it was.
        SafeFile::restrictToOwner(aside);
        qCWarning(lcStore) << "unreadable settings file moved to" << aside;
        report({Problem::Kind::setAside, aside});
    } else {
        // Left where it is: the first write replaces it, which beats never saving again.
        qCWarning(lcStore) << "unreadable settings file could not be moved aside";
        report({Problem::Kind::setAside, m_path});
    }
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
        const auto it = m_values.constFind(key);
        // Of the same type too: a Double equal to a stored Integer is still a change of kind.
        if (it != m_values.cend() && it->typeId() == value.typeId() && *it == value)
            return;
        m_values.insert(key, value);
        m_stale.insert(key);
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
        m_stale.insert(key);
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
    {
        std::lock_guard lock(m_mutex);
        ++m_flushing;
    }
    m_flushRequested.notify_all();
    m_queue.flush();
    std::lock_guard lock(m_mutex);
    --m_flushing;
}

void JsonFileSettingsStore::setProblemHandler(
    Scheduler &mainQueue, std::function<void(const Problem &)> handler)
{
    std::vector<Problem> untold;
    {
        std::lock_guard lock(m_problemMutex);
        m_mainQueue = &mainQueue;
        m_problemHandler = std::move(handler);
        untold.swap(m_untold);
    }
    for (const Problem &problem : untold)
        report(problem);
}

void JsonFileSettingsStore::report(const Problem &problem)
{
    std::lock_guard lock(m_problemMutex);
    if (!m_problemHandler || !m_mainQueue) {
        m_untold.push_back(problem);
        return;
    }
    m_mainQueue->post([handler = m_problemHandler, problem] { handler(problem); });
}

void JsonFileSettingsStore::scheduleWrite()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_writeQueued)
            return; // the queued write will take this change with it
        m_writeQueued = true;
    }
    m_queue.async([this] { writeAfterDelay(); });
}

void JsonFileSettingsStore::writeAfterDelay()
{
    {
        std::unique_lock lock(m_mutex);
        m_flushRequested.wait_for(
            lock, std::chrono::milliseconds(writeDelayMs), [this] { return m_flushing > 0; });
    }
    writeNow();
}

void JsonFileSettingsStore::encodeStale()
{
    QMap<QString, std::optional<QVariant>> changed;
    {
        std::lock_guard lock(m_mutex);
        for (const QString &key : std::as_const(m_stale)) {
            const auto it = m_values.constFind(key);
            changed.insert(key, it == m_values.cend() ? std::nullopt : std::optional(*it));
        }
        m_stale.clear();
    }
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        std::optional<QByteArray> text;
        if (it.value())
            text = StoreCodec::encodeEntry(it.key(), *it.value());
        if (text)
            m_entryTexts.insert(it.key(), *text);
        else
            m_entryTexts.remove(it.key());
    }
}

void JsonFileSettingsStore::writeNow()
{
    {
        std::lock_guard lock(m_mutex);
        m_writeQueued = false;
    }
    encodeStale();
    const auto failure = SafeFile::write(
        m_path, StoreCodec::documentOfEntries(m_entryTexts), SafeFile::Access::ownerOnly);
    bool tell = false;
    {
        std::lock_guard lock(m_problemMutex);
        tell = failure && !m_writeFailing;
        m_writeFailing = failure.has_value();
    }
    if (failure)
        qCWarning(lcStore) << "cannot write" << m_path << *failure;
    if (tell)
        report({Problem::Kind::writeFailed, *failure});
}

} // namespace fingora
