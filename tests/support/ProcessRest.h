#pragma once
// Whether a program a test started has come to rest: started up and waiting for work, every
// thread asleep. A request to quit that comes while it is still starting waits for its start-up
// to finish, which on a busy machine can outlast the time a program gives itself to quit.

#include "support/Spin.h"

#include <QDir>
#include <QFile>

namespace fingora {

// True once none of the process's threads runs (or waits to run) in several looks in a row
// (brief wakes of an idle program come between looks); false when it does not rest before
// the wait ends, or has ended.
inline bool waitUntilAtRest(qint64 pid, int timeoutMs = kStateWaitMs)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    int quietLooks = 0;
    return spinUntil(
        [&] {
            const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            if (threads.isEmpty())
                return false;
            bool running = false;
            for (const QString &thread : threads) {
                QFile stat(tasks + u'/' + thread + QStringLiteral("/stat"));
                if (!stat.open(QIODevice::ReadOnly))
                    continue;
                // "pid (name) STATE ...": the name may hold spaces and brackets.
                const QByteArray line = stat.readAll();
                const qsizetype close = line.lastIndexOf(')');
                running = running || (close >= 0 && line.mid(close + 2, 1) == "R");
            }
            quietLooks = running ? 0 : quietLooks + 1;
            if (quietLooks >= 5)
                return true;
            serveEvents(50);
            return false;
        },
        timeoutMs);
}

} // namespace fingora
