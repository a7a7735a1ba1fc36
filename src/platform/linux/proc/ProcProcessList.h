#pragma once
// The running programs the system knows by id, from a scan of /proc: the Linux desktop's
// dictation tools, known by their process name (or, for a script, the script's name) and
// reported under the dictation ids the rest of the system uses. Read up to every 2 s while synthesized keys come, so a read first
// asks the kernel whether any process was created since the last scan (the newest process id
// and the task count in loadavg): while none was, only the tools found can have ended, and the
// folders are not listed. A scan lists the process ids and reads the names of new ones only.
// Not thread-safe: the caller keeps reads apart.

#include "platform/ports/ProcessList.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace fingora {

class ProcProcessList final : public ProcessList {
public:
    // `procRoot` is where the process folders are (tests give a folder of their own).
    explicit ProcProcessList(QString procRoot = QStringLiteral("/proc"));

    std::vector<RunningApplication> runningApplications() const override;

    // Linux program name -> the application id the system knows it by.
    static const QHash<QString, QString> &knownPrograms();

private:
    struct Seen {
        QString name;
        // Read again on the next scan: a process first seen between its fork and its exec
        // still has its parent's name.
        bool settled = false;
    };

    std::vector<RunningApplication> scan() const;

    QString m_root;
    mutable QHash<std::int64_t, Seen> m_seen;
    mutable std::vector<RunningApplication> m_found;
    // What loadavg said at the last scan; empty when it could not be read (every poll scans).
    mutable QByteArray m_createdMark;
    mutable bool m_unsettled = false; // a name must be read again on the next poll
};

// A small /proc file read whole with one open and one read, never waiting; empty when unreadable.
QByteArray readProcFile(const QString &path);

} // namespace fingora
