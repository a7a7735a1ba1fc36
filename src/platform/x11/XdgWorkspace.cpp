#include "platform/x11/XdgWorkspace.h"

#include <QFile>
#include <QLocale>
#include <QStandardPaths>

namespace fingora {

std::optional<QString> XdgWorkspace::applicationDisplayName(const QString &appId) const
{
    // An id is a file name, never a path.
    if (appId.isEmpty() || appId.contains(QLatin1Char('/')) || appId.startsWith(QLatin1Char('.')))
        return std::nullopt;
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                                appId + QStringLiteral(".desktop"));
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return desktopEntryName(file.read(1 << 20), QLocale::system().name());
}

std::optional<QString> XdgWorkspace::desktopEntryName(const QByteArray &contents, const QString &locale)
{
    const QString lang = locale.section(QLatin1Char('_'), 0, 0);
    bool inMain = false;
    QString plain, forLang, forLocale;
    for (const QByteArray &raw : contents.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMain = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMain || line.startsWith(QLatin1Char('#')))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Name"))
            plain = value;
        else if (key == QStringLiteral("Name[%1]").arg(locale))
            forLocale = value;
        else if (key == QStringLiteral("Name[%1]").arg(lang))
            forLang = value;
    }
    for (const QString &candidate : {forLocale, forLang, plain}) {
        if (!candidate.isEmpty())
            return candidate;
    }
    return std::nullopt;
}

} // namespace fingora
