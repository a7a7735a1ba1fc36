#include "platform/linux/x11/X11DesktopSession.h"

#include "platform/linux/dbus/FileManagerReveal.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace fingora {

QPointF X11DesktopSession::mouseLocation() const
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    const double primaryHeight = primary ? primary->geometry().height() : 0.0;
    const QPointF ax(QCursor::pos());
    return {ax.x(), primaryHeight - ax.y()};
}

void X11DesktopSession::quitApplication()
{
    QCoreApplication::quit();
}

void X11DesktopSession::revealApplication()
{
    revealInFileManager(QCoreApplication::applicationFilePath());
}

} // namespace fingora
