#include "platform/linux/xdg/XdgWorkspace.h"

#include "runtime/SafeFile.h"

#include <QFile>
#include <QLocale>
#include <QStandardPaths>

namespace fingora {

std::optional<QByteArray> XdgWorkspace::desktopEntry(const QString &appId)
{
    // An id is a file name, never a path.
    if (appId.isEmpty() || appId.contains(QLatin1Char('/')) || appId.startsWith(QLatin1Char('.')))
        return std::nullopt;
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                                appId + QStringLiteral(".desktop"));
    if (path.isEmpty())
        return std::nullopt;
    const SafeFile::ReadResult read = SafeFile::read(path, 1 << 20);
    if (read.status != SafeFile::ReadResult::Status::ok)
        return std::nullopt;
    return read.bytes;
}

std::optional<QString> XdgWorkspace::applicationDisplayName(const QString &appId) const
{
    const auto contents = desktopEntry(appId);
    return contents ? desktopEntryName(*contents, QLocale::system().name()) : std::nullopt;
}

std::optional<QString> XdgWorkspace::applicationIconName(const QString &appId) const
{
    const auto contents = desktopEntry(appId);
    if (!contents)
        return std::nullopt;
    const auto icon = desktopEntryValue(*contents, QStringLiteral("Icon"), QString());
    // A theme name, or an absolute file path written in the installed entry.
    if (!icon || (icon->contains(QLatin1Char('/')) && !icon->startsWith(QLatin1Char('/'))))
        return std::nullopt;
    return icon;
}

std::optional<QString> XdgWorkspace::desktopEntryName(const QByteArray &contents, const QString &locale)
{
    return desktopEntryValue(contents, QStringLiteral("Name"), locale);
}

std::optional<QString> XdgWorkspace::desktopEntryValue(
    const QByteArray &contents, const QString &wanted, const QString &locale)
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
        if (key == wanted)
            plain = value;
        else if (!locale.isEmpty() && key == QStringLiteral("%1[%2]").arg(wanted, locale))
            forLocale = value;
        else if (!lang.isEmpty() && key == QStringLiteral("%1[%2]").arg(wanted, lang))
            forLang = value;
    }
    for (const QString &candidate : {forLocale, forLang, plain}) {
        if (!candidate.isEmpty())
            return candidate;
    }
    return std::nullopt;
}

} // namespace fingora
