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

// The dictionary a value holds, changed where it is; none when it holds another kind.
QVariantMap *dictionaryIn(QVariant &value)
{
    if (storeKindOf(value) != StoreKind::Dictionary)
        return nullptr;
    return static_cast<QVariantMap *>(value.data());
}

QByteArray jsonString(const QString &text)
{
    const QByteArray array
        = QJsonDocument(QJsonArray {QJsonValue(text)}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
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

int JsonFileSettingsStore::removeLeftovers(const QString &path)
{
    return SafeFile::removeLeftoversOf(path)
        + SafeFile::removeLeftoversOf(path + QStringLiteral(".changes"));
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
            // No entry's text is made yet: a save beside a large file needs only those of what
            // changed, and encoding a large one anew takes long (a quit right after the start
            // would wait for it).
            m_queue.async(
                [this, changed = loadChanges(m_fileDigest)] { m_changedSinceFile = changed; });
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

JsonFileSettingsStore::Changes JsonFileSettingsStore::loadChanges(const QByteArray &fileDigest)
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
    Changes loaded;
    for (auto it = changes->cbegin(); it != changes->cend(); ++it) {
        m_values.insert(it.key(), it.value());
        loaded.entries.insert(it.key());
    }
    for (const QJsonValue &removed : root.value(QStringLiteral("removed")).toArray()) {
        m_values.remove(removed.toString());
        loaded.entries.insert(removed.toString());
    }
    // Members changed of dictionaries the file holds (written by a later version than one
    // that reads only the above).
    const QJsonObject members = root.value(QStringLiteral("members")).toObject();
    for (auto it = members.begin(); it != members.end(); ++it) {
        const auto entry = m_values.find(it.key());
        QVariantMap *dictionary = entry != m_values.end() ? dictionaryIn(*entry) : nullptr;
        const auto changed
            = StoreCodec::decodeDocument(QJsonDocument(it.value().toObject()).toJson());
        if (!dictionary || !changed || loaded.entries.contains(it.key()))
            continue;
        for (auto member = changed->cbegin(); member != changed->cend(); ++member) {
            if (const auto text = StoreCodec::encodeEntry(member.key(), member.value())) {
                dictionary->insert(member.key(), member.value());
                loaded.members[it.key()].insert(member.key(), *text);
            }
        }
    }
    return loaded;
}

QByteArray JsonFileSettingsStore::changesDocument() const
{
    QMap<QString, QByteArray> entries;
    QStringList removed;
    for (const QString &key : m_changedSinceFile.entries) {
        const auto text = m_entryTexts.constFind(key);
        if (text != m_entryTexts.cend())
            entries.insert(key, *text);
        else
            removed << key;
    }
    removed.sort();
    QByteArray document = "{\n\"base\": \"" + m_fileDigest.toHex() + "\",\n\"removed\": "
        + QJsonDocument(QJsonArray::fromStringList(removed)).toJson(QJsonDocument::Compact)
        + ",\n\"changes\": " + StoreCodec::documentOfEntries(entries);
    if (!m_changedSinceFile.members.isEmpty()) {
        document += ",\n\"members\": {";
        const MemberTexts &members = m_changedSinceFile.members;
        for (auto it = members.cbegin(); it != members.cend(); ++it) {
            document += it == members.cbegin() ? "\n" : ",\n";
            document += jsonString(it.key()) + ": " + StoreCodec::documentOfEntries(it.value());
        }
        document += "}";
    }
    return document + "}\n";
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
        m_staleMembers.remove(key);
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
        m_staleMembers.remove(key);
    }
    scheduleWrite();
}

void JsonFileSettingsStore::setDictionaryMembers(const QString &key, const QVariantMap &changed)
{
    {
        std::lock_guard lock(m_mutex);
        const auto entry = m_values.find(key);
        QVariantMap *dictionary = entry != m_values.end() ? dictionaryIn(*entry) : nullptr;
        if (!dictionary) {
            QVariantMap members;
            for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
                if (storeKindOf(it.value()))
                    members.insert(it.key(), it.value());
            }
            m_values.insert(key, members);
            m_stale.insert(key);
            m_staleMembers.remove(key);
        } else {
            // Changed where it is: a copy would cost as much as the dictionary is large.
            bool any = false;
            for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
                const auto held = std::as_const(*dictionary).find(it.key());
                if (!storeKindOf(it.value())
                    || (held != dictionary->cend() && held->typeId() == it->typeId()
                        && *held == *it))
                    continue;
                dictionary->insert(it.key(), it.value());
                if (!m_stale.contains(key))
                    m_staleMembers[key].insert(it.key());
                any = true;
            }
            if (!any)
                return;
        }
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

void JsonFileSettingsStore::takeChanges()
{
    QSet<QString> entries;
    QMap<QString, QVariantMap> members;
    {
        std::lock_guard lock(m_mutex);
        entries.swap(m_stale);
        for (auto it = m_staleMembers.cbegin(); it != m_staleMembers.cend(); ++it) {
            // Read in place: a copy kept past the lock would make the next change copy it all.
            const auto value = std::as_const(m_values).find(it.key());
            if (value == m_values.cend() || storeKindOf(*value) != StoreKind::Dictionary)
                continue;
            const auto &dictionary = *static_cast<const QVariantMap *>(value->constData());
            QVariantMap &taken = members[it.key()];
            for (const QString &member : it.value())
                taken.insert(member, dictionary.value(member));
        }
        m_staleMembers.clear();
    }
    for (const QString &key : std::as_const(entries)) {
        m_changedSinceFile.entries.insert(key);
        m_changedSinceFile.members.remove(key);
        m_entryTexts.remove(key);
    }
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        m_entryTexts.remove(it.key());
        // An entry changed whole since the file is written whole, these members with it.
        if (m_changedSinceFile.entries.contains(it.key()))
            continue;
        QMap<QString, QByteArray> &texts = m_changedSinceFile.members[it.key()];
        for (auto member = it->cbegin(); member != it->cend(); ++member) {
            if (const auto text = StoreCodec::encodeEntry(member.key(), member.value()))
                texts.insert(member.key(), *text);
        }
    }
}

void JsonFileSettingsStore::makeTexts(const std::optional<QSet<QString>> &keys)
{
    QMap<QString, QVariant> textless;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
            if ((!keys || keys->contains(it.key())) && !m_entryTexts.contains(it.key()))
                textless.insert(it.key(), it.value());
        }
    }
    for (auto it = textless.cbegin(); it != textless.cend(); ++it) {
        if (const auto text = StoreCodec::encodeEntry(it.key(), it.value()))
            m_entryTexts.insert(it.key(), *text);
    }
}

void JsonFileSettingsStore::writeNow()
{
    const SafeFile::SaveUnderWay saving;
    {
        std::lock_guard lock(m_mutex);
        m_writeQueued = false;
    }
    takeChanges();
    makeTexts(m_changedSinceFile.entries);
    qint64 changedBytes = 0;
    for (const QString &key : std::as_const(m_changedSinceFile.entries))
        changedBytes += m_entryTexts.value(key).size() + key.size();
    for (const auto &texts : std::as_const(m_changedSinceFile.members)) {
        for (const QByteArray &text : texts)
            changedBytes += text.size();
    }
    const bool beside = !m_fileDigest.isEmpty() && m_fileSize >= changesFromBytes
        && changedBytes * 4 <= m_fileSize;
    std::optional<QString> failure;
    if (beside) {
        failure = SafeFile::write(changesPath(), changesDocument(), SafeFile::Access::ownerOnly);
    } else {
        makeTexts(std::nullopt);
        const QByteArray document = StoreCodec::documentOfEntries(m_entryTexts);
        failure = SafeFile::write(m_path, document, SafeFile::Access::ownerOnly);
        if (!failure) {
            m_fileDigest = digestOf(document);
            m_fileSize = document.size();
            m_changedSinceFile = {};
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
