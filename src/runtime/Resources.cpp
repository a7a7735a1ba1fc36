#include "runtime/Resources.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace fingora {

namespace {
QMutex g_mutex;
QStringList g_override;

QString executableDir()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}
} // namespace

QStringList Resources::searchRoots()
{
    {
        QMutexLocker lock(&g_mutex);
        if (!g_override.isEmpty())
            return g_override;
    }
    QStringList candidates;
    const QString env = qEnvironmentVariable("FINGORA_RESOURCES");
    if (!env.isEmpty())
        candidates << env;
    const QString exeDir = executableDir();
    candidates << exeDir + QStringLiteral("/resources")
               << QDir::cleanPath(exeDir + QStringLiteral("/../share/fingora"));
    QStringList roots;
    for (const QString &c : candidates) {
        if (QFileInfo(c).isDir() && !roots.contains(c))
            roots << c;
    }
    return roots;
}

QString Resources::locate(const QString &relative)
{
    for (const QString &root : searchRoots()) {
        const QString path = root + QLatin1Char('/') + relative;
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

void Resources::overrideRoots(const QStringList &roots)
{
    QMutexLocker lock(&g_mutex);
    g_override = roots;
}

} // namespace fingora
