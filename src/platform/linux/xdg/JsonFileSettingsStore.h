#pragma once
// The user's settings as one JSON document ($XDG_CONFIG_HOME/fingora/settings.json). Reads and
// writes act on memory at once; the file is rewritten on a worker thread beside itself and
// renamed into place only once complete on disk, so neither a write cut short nor a full disk
// ever leaves a torn file, and a failed write keeps the previous one. A change waits up to
// writeDelayMs for those that follow it (typing can change values on every key), so a burst of
// changes costs one rewrite; flush() writes what waits at once. Only a regular file is
// read; anything else in its place (a FIFO, a device), like a file that does not decode, is
// moved aside and kept for the user.
//
// A value set to what it already holds changes nothing and writes nothing. A large file is not
// rewritten for a few changed entries: those changed since it was written go to a small second
// file beside it (changesPath(), written as safely, naming the file it applies to by its
// digest), read over it at the next start; once they come to a quarter of its size, the file is
// rewritten with them and the second one goes. Of a dictionary changed member by member
// (setDictionaryMembers) only the members changed go there. An entry's text is made when a
// whole file is first written with it and kept until it changes. A save, quit's included, so
// costs about what changed, not the whole store.
//
// A write is made in a copy beside its file (named as SafeFile names its copies) renamed over the
// file once complete; a process killed meanwhile leaves the copy behind. removeLeftovers()
// removes those copies at the next start.
//
// Problems the user should hear of (the file was set aside, writes fail) are told to the
// problem handler on the main thread, each once: a write failure again only after a write
// has succeeded since.

#include "platform/ports/SettingsStore.h"
#include "runtime/SerialQueue.h"

#include <QByteArray>
#include <QMap>
#include <QSet>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace fingora {

class Scheduler;

class JsonFileSettingsStore : public SettingsStore {
public:
    struct Problem {
        enum class Kind {
            setAside, // the file could not be read; `detail` is where it was moved
            writeFailed, // the file cannot be written; `detail` is why
        };
        Kind kind;
        QString detail;
        bool operator==(const Problem &) const = default;
    };

    // How long a change waits for others before the file is rewritten.
    static constexpr int writeDelayMs = 1000;
    // The size from which a file's changes are written beside it.
    static constexpr qint64 changesFromBytes = 1024 * 1024;

    explicit JsonFileSettingsStore(QString path);
    ~JsonFileSettingsStore() override; // writes what is pending

    // $XDG_CONFIG_HOME/fingora/settings.json
    static QString defaultPath();

    // Removes the copies that writes cut short left of the file at `path` and its changes file
    // (see SafeFile::removeLeftovers, whose conditions hold: only for the one process that writes
    // the store). How many were removed.
    static int removeLeftovers(const QString &path);

    QVariant object(const QString &key) const override;
    void setObject(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;
    void setDictionaryMembers(const QString &key, const QVariantMap &changed) override;
    QStringList keys() const override;
    void flush() override;

    const QString &path() const { return m_path; }
    QString changesPath() const { return m_path + QStringLiteral(".changes"); }

    // Where problems are told, on `mainQueue`; those that came before are told at once.
    void setProblemHandler(Scheduler &mainQueue, std::function<void(const Problem &)> handler);

private:
    // Members of entries as they stand in a document ("member": value), by entry.
    using MemberTexts = QMap<QString, QMap<QString, QByteArray>>;
    struct Changes {
        QSet<QString> entries; // changed whole or removed
        MemberTexts members; // of entries not changed whole
    };

    void load();
    // Applies the changes file written over `file` (by its digest); what it held.
    Changes loadChanges(const QByteArray &fileDigest);
    QByteArray changesDocument() const;
    void scheduleWrite();
    void writeAfterDelay();
    void writeNow();
    // Takes the changes made since the last write into the changes since the file (on the
    // queue).
    void takeChanges();
    // Makes the texts of those of `keys` that have none (on the queue); all keys when none given.
    void makeTexts(const std::optional<QSet<QString>> &keys);
    void report(const Problem &problem); // any thread

    QString m_path;
    mutable std::mutex m_mutex;
    QMap<QString, QVariant> m_values;
    QSet<QString> m_stale; // entries changed whole since the last write took the changes
    QMap<QString, QSet<QString>> m_staleMembers; // members changed since then, of other entries
    bool m_writeQueued = false;
    // Entries as they stand in a document ("key": value), of those whose text has been made
    // since they last changed; the queue's own.
    QMap<QString, QByteArray> m_entryTexts;
    // The file as last read or written, and what changed since; the queue's own once loaded.
    QByteArray m_fileDigest;
    qint64 m_fileSize = 0;
    Changes m_changedSinceFile;
    int m_flushing = 0; // callers of flush() waiting: a queued write goes at once
    std::condition_variable m_flushRequested;

    std::mutex m_problemMutex; // guards the four below
    Scheduler *m_mainQueue = nullptr;
    std::function<void(const Problem &)> m_problemHandler;
    std::vector<Problem> m_untold;
    bool m_writeFailing = false; // the last write failed and was told

    SerialQueue m_queue {QStringLiteral("com.fingora.app.settings")};
};

} // namespace fingora
