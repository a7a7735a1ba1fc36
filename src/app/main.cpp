#include "app/UnixSignalWatcher.h"
#include "model/core/Log.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (qEnvironmentVariableIsEmpty("DISPLAY") && !platform.startsWith("offscreen")) {
        std::fprintf(stderr, "Fingora needs an X11 display: DISPLAY is not set.\n"
                             "Start it from an X11 desktop session.\n");
        return 1;
    }
    // The overlay is an X11 program; a Wayland session runs it through XWayland.
    if (platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fingora"));
    QApplication::setOrganizationDomain(QStringLiteral("fingora.com"));
    QApplication::setApplicationVersion(QStringLiteral(FINGORA_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);

    fingora::UnixSignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &fingora::UnixSignalWatcher::terminationRequested, &app,
                     [](int) { QApplication::quit(); });

    return QApplication::exec();
}
