#include "platform/linux/proc/ProcProcessList.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace fingora {

// One open and one read: this runs for every process listed, and a QFile would add stat calls
// and buffering for files the kernel writes out whole.
QByteArray readProcFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    QByteArray data(4096, Qt::Uninitialized);
    ssize_t got = -1;
    do
        got = ::read(fd, data.data(), data.size());
    while (got < 0 && errno == EINTR);
    ::close(fd);
    data.resize(got > 0 ? got : 0);
    return data;
}

namespace {

bool isInterpreter(const QString &name)
{
    return name.startsWith(QLatin1String("python")) || name == QLatin1String("perl")
        || name == QLatin1String("node") || name == QLatin1String("sh")
        || name == QLatin1String("bash");
}

// The process's name, or for a script the script's.
QString processName(const QString &folder)
{
    QString name = QString::fromUtf8(readProcFile(folder + QStringLiteral("/comm"))).trimmed();
    if (isInterpreter(name)) {
        // A script: its own name is the first argument that is no option.
        const QList<QByteArray> args = readProcFile(folder + QStringLiteral("/cmdline")).split('\0');
        for (int i = 1; i < args.size(); ++i) {
            if (!args[i].isEmpty() && !args[i].startsWith('-'))
                return QFileInfo(QString::fromUtf8(args[i])).fileName();
        }
    }
    return name;
}

// The newest process id and the number of tasks, which change whenever a process (or thread)
// is created; empty when unreadable.
QByteArray createdMark(const QString &root)
{
    const QList<QByteArray> fields = readProcFile(root + QStringLiteral("/loadavg")).split(' ');
    if (fields.size() < 5)
        return {};
    const qsizetype slash = fields[3].indexOf('/');
    if (slash < 0)
        return {};
    return fields[3].mid(slash + 1) + ' ' + fields[4].trimmed();
}

} // namespace

const QHash<QString, QString> &ProcProcessList::knownPrograms()
{
    // Voice typing tools of the Linux desktop type through the X server's test device; known by
    // the dictation id, their keys pass through as dictation's do.
    static const QHash<QString, QString> programs {
        {QStringLiteral("nerd-dictation"), QStringLiteral("com.apple.inputmethod.ironwood")},
        {QStringLiteral("numen"), QStringLiteral("com.apple.inputmethod.ironwood")},
        {QStringLiteral("dsnote"), QStringLiteral("com.apple.inputmethod.ironwood")},
    };
    return programs;
}

ProcProcessList::ProcProcessList(QString procRoot)
    : m_root(std::move(procRoot))
{ }

std::vector<RunningApplication> ProcProcessList::runningApplications() const
{
    const QByteArray mark = createdMark(m_root);
    if (mark.isEmpty() || mark != m_createdMark || m_unsettled) {
        m_createdMark = mark;
        m_found = scan();
        return m_found;
    }
    // Nothing was created, so no process id was reused: a tool whose folder is still there
    // still runs.
    std::erase_if(m_found, [this](const RunningApplication &app) {
        return !QFileInfo::exists(m_root + u'/' + QString::number(app.pid));
    });
    return m_found;
}

std::vector<RunningApplication> ProcProcessList::scan() const
{
    QHash<std::int64_t, Seen> seen;
    if (DIR *dir = ::opendir(QFile::encodeName(m_root).constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            bool isPid = false;
            const std::int64_t pid = QByteArray(entry->d_name).toLongLong(&isPid);
            if (!isPid)
                continue;
            const auto known = m_seen.constFind(pid);
            if (known != m_seen.cend() && known->settled) {
                seen.insert(pid, *known);
                continue;
            }
            const QString folder = m_root + u'/' + QString::fromLatin1(entry->d_name);
            seen.insert(pid, Seen {processName(folder), known != m_seen.cend()});
        }
        ::closedir(dir);
    }
    // Processes that have ended are forgotten.
    m_seen = std::move(seen);
    m_unsettled = std::any_of(
        m_seen.cbegin(), m_seen.cend(), [](const Seen &s) { return !s.settled; });

    std::vector<RunningApplication> found;
    for (auto it = m_seen.cbegin(); it != m_seen.cend(); ++it) {
        const auto program = knownPrograms().constFind(it->name);
        if (program != knownPrograms().cend())
            found.push_back(RunningApplication {it.key(), *program, it->name});
    }
    return found;
}

} // namespace fingora
