#include "platform/linux/xdg/XdgAutostartLoginItem.h"

#include "runtime/SafeFile.h"

#include <QDir>
#include <QFile>

namespace fingora {

namespace {

// A single Exec argument: quoted, with the characters the quoting reserves escaped, then the
// string escaping of the entry file on top.
std::optional<QString> execArgument(const QString &path)
{
    if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r')))
        return std::nullopt;
    QString quoted;
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return quoted;
}

// The value of `key` in the [Desktop Entry] group, or none.
std::optional<QString> desktopEntryValue(const QByteArray &text, const QByteArray &key)
{
    bool inMainGroup = false;
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup || line.startsWith('#'))
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && line.left(eq).trimmed() == key)
            return QString::fromUtf8(line.mid(eq + 1).trimmed());
    }
    return std::nullopt;
}

} // namespace

XdgAutostartLoginItem::XdgAutostartLoginItem(QString entryPath, QString executable)
    : m_entryPath(std::move(entryPath))
    , m_executable(std::move(executable))
{ }

QString XdgAutostartLoginItem::defaultEntryPath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart/com.fingora.app.desktop");
}

bool XdgAutostartLoginItem::isEnabled() const
{
    const SafeFile::ReadResult entry = SafeFile::read(m_entryPath, 256 * 1024);
    if (entry.status != SafeFile::ReadResult::Status::ok)
        return false;
    const auto hidden = desktopEntryValue(entry.bytes, "Hidden");
    return !(hidden && *hidden == QLatin1String("true"));
}

std::optional<QByteArray> XdgAutostartLoginItem::entryText(const QString &executable)
{
    const auto exec = execArgument(executable);
    if (!exec)
        return std::nullopt;
    QByteArray text = "[Desktop Entry]\n"
                      "Type=Application\n"
                      "Name=Fingora\n"
                      "Comment=Typing companion: shows the keys you type\n"
                      "Icon=com.fingora.app\n";
    text += "Exec=" + exec->toUtf8() + "\n";
    text += "Terminal=false\n"
            "X-GNOME-Autostart-enabled=true\n";
    return text;
}

std::optional<QString> XdgAutostartLoginItem::registerLoginItem()
{
    const auto text = entryText(m_executable);
    if (!text)
        return QStringLiteral("the program's path cannot be written into an autostart entry");
    return SafeFile::write(m_entryPath, *text, SafeFile::Access::shared);
}

std::optional<QString> XdgAutostartLoginItem::unregisterLoginItem()
{
    QFile file(m_entryPath);
    if (!file.exists())
        return std::nullopt;
    if (!file.remove())
        return file.errorString();
    return std::nullopt;
}

} // namespace fingora
