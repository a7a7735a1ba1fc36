#include "platform/linux/xdg/JsonFileSettingsStore.h"

#include "platform/ports/StoreCodec.h"
#include "runtime/Log.h"
#include "runtime/SafeFile.h"
#include "runtime/Scheduler.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace fingora {

namespace {

QByteArray digestOf(const QByteArray &file)
{
    return QCryptographicHash::hash(file, QCryptographicHash::Sha256);
}

} // namespace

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
            m_fileDigest = digestOf(read.bytes);
            m_fileSize = read.bytes.size();
            const QSet<QString> changed = loadChanges(m_fileDigest);
            // The entries' texts are made at once, on the queue, so that the first save after
            // start (a quit, say) need not encode the whole store. They are made of the values
            // as read: a change made meanwhile is stale and encoded again by the next write.
            m_queue.async([this, asRead = m_values, changed] {
                for (auto it = asRead.cbegin(); it != asRead.cend(); ++it) {
                    if (const auto text = StoreCodec::encodeEntry(it.key(), it.value()))
                        m_entryTexts.insert(it.key(), *text);
                }
                m_changedSinceFile = changed;
            });
            return;
        }
    } else {
        qCWarning(lcStore) << "cannot read" << m_path << read.error;
    }
    // Keep what is there for the user instead of overwriting it with defaults.
    const QString aside = m_path + QStringLiteral(".unreadable-")
        + QString::number(QDateTime::currentSecsSinceEpoch());
    if (QFile::rename(m_path, aside)) {
        // It holds the same history as the file it was; the changes written over it go with it.
        SafeFile::restrictToOwner(aside);
        QFile::rename(changesPath(), aside + QStringLiteral(".changes"));
        qCWarning(lcStore) << "unreadable settings file moved to" << aside;
        report({Problem::Kind::setAside, aside});
    } else {
        // Left where it is: the first write replaces it, which beats never saving again.
        qCWarning(lcStore) << "unreadable settings file could not be moved aside";
        report({Problem::Kind::setAside, m_path});
    }
}

QSet<QString> JsonFileSettingsStore::loadChanges(const QByteArray &fileDigest)
{
    const SafeFile::ReadResult read = SafeFile::read(changesPath());
    if (read.status != SafeFile::ReadResult::Status::ok)
        return {};
    // Changes written over another file (an older one, say, when the file was rewritten with
    // them and this one could not be removed) no longer apply.
    const QJsonObject root = QJsonDocument::fromJson(read.bytes).object();
    if (root.value(QStringLiteral("base")).toString() != QString::fromLatin1(fileDigest.toHex()))
        return {};
    const auto changes = StoreCodec::decodeDocument(
        QJsonDocument(root.value(QStringLiteral("changes")).toObject()).toJson());
    if (!changes)
        return {};
    QSet<QString> keys;
    for (auto it = changes->cbegin(); it != changes->cend(); ++it) {
        m_values.insert(it.key(), it.value());
        keys.insert(it.key());
    }
    for (const QJsonValue &removed : root.value(QStringLiteral("removed")).toArray()) {
        m_values.remove(removed.toString());
        keys.insert(removed.toString());
    }
    return keys;
}

QByteArray JsonFileSettingsStore::changesDocument() const
{
    QMap<QString, QByteArray> entries;
    QStringList removed;
    for (const QString &key : m_changedSinceFile) {
        const auto text = m_entryTexts.constFind(key);
        if (text != m_entryTexts.cend())
            entries.insert(key, *text);
        else
            removed << key;
    }
    removed.sort();
    return "{\n\"base\": \"" + m_fileDigest.toHex() + "\",\n\"removed\": "
        + QJsonDocument(QJsonArray::fromStringList(removed)).toJson(QJsonDocument::Compact)
        + ",\n\"changes\": " + StoreCodec::documentOfEntries(entries) + "}\n";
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
    const SafeFile::SaveUnderWay saving;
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
        m_changedSinceFile.insert(it.key());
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
    const SafeFile::SaveUnderWay saving;
    {
        std::lock_guard lock(m_mutex);
        m_writeQueued = false;
    }
    encodeStale();
    qint64 changedBytes = 0;
    for (const QString &key : std::as_const(m_changedSinceFile))
        changedBytes += m_entryTexts.value(key).size() + key.size();
    const bool beside = !m_fileDigest.isEmpty() && m_fileSize >= changesFromBytes
        && changedBytes * 4 <= m_fileSize;
    std::optional<QString> failure;
    if (beside) {
        failure = SafeFile::write(changesPath(), changesDocument(), SafeFile::Access::ownerOnly);
    } else {
        const QByteArray document = StoreCodec::documentOfEntries(m_entryTexts);
        failure = SafeFile::write(m_path, document, SafeFile::Access::ownerOnly);
        if (!failure) {
            m_fileDigest = digestOf(document);
            m_fileSize = document.size();
            m_changedSinceFile.clear();
            // Taken in; one that stays names the file before and is not read again.
            QFile::remove(changesPath());
        }
    }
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
