#include "platform/linux/dbus/FileManagerReveal.h"

#include <QDBusMessage>
#include <QUrl>

namespace fingora {

bool revealInFileManager(const QString &path, QDBusConnection bus)
{
    if (!bus.isConnected() || path.isEmpty())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    call.setArguments({QStringList {QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)}, QString()});
    return bus.send(call);
}

} // namespace fingora
