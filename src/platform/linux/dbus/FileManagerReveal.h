#pragma once
// Shows a file selected in the desktop's file manager through the session bus
// (org.freedesktop.FileManager1 ShowItems): the path travels as a file URL argument, never
// through a shell.

#include <QDBusConnection>
#include <QString>

namespace fingora {

// Asks without waiting; false when the bus is not there.
bool revealInFileManager(const QString &path, QDBusConnection bus = QDBusConnection::sessionBus());

} // namespace fingora
