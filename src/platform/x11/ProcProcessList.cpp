#include "platform/x11/ProcProcessList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fingora {

namespace {

QByteArray readSmall(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(4096);
}

bool isInterpreter(const QString &name)
{
    return name.startsWith(QLatin1String("python")) || name == QLatin1String("perl")
        || name == QLatin1String("node") || name == QLatin1String("sh")
        || name == QLatin1String("bash");
}

} // namespace

const QHash<QString, QString> &ProcProcessList::knownPrograms()
{
    // Voice typing tools of the Linux desktop type through the X server's test device, as the
    // system's dictation does on the Parts' platform.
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
    std::vector<RunningApplication> found;
    const QDir root(m_root);
    const QStringList entries = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QString folder = root.filePath(entry);
        QString name = QString::fromUtf8(readSmall(folder + QStringLiteral("/comm"))).trimmed();
        if (isInterpreter(name)) {
            // A script: its own name is the first argument that is no option.
            const QList<QByteArray> args
                = readSmall(folder + QStringLiteral("/cmdline")).split('\0');
            for (int i = 1; i < args.size(); ++i) {
                if (!args[i].isEmpty() && !args[i].startsWith('-')) {
                    name = QFileInfo(QString::fromUtf8(args[i])).fileName();
                    break;
                }
            }
        }
        const auto it = knownPrograms().constFind(name);
        if (it != knownPrograms().cend())
            found.push_back(RunningApplication {pid, *it, name});
    }
    return found;
}

} // namespace fingora
