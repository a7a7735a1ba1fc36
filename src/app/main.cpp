#include "app/SingleInstance.h"
#include "app/UnixSignalWatcher.h"
#include "model/core/Log.h"
#include "model/keymodel/L10n.h"
#include "platform/x11/JsonFileSettingsStore.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    fingora::UnixSignalWatcher::catchSignals();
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

    // A second launch brings the running program forward and ends before touching anything.
    fingora::SingleInstance instance;
    switch (instance.claim(QApplication::arguments().mid(1))) {
    case fingora::SingleInstance::Role::primary:
        break;
    case fingora::SingleInstance::Role::handedOver:
        return 0;
    case fingora::SingleInstance::Role::unreachable:
        std::fprintf(stderr, "Fingora is already running but does not answer.\n");
        return 1;
    }
    QObject::connect(&instance, &fingora::SingleInstance::activationRequested, &app,
        [](const QStringList &arguments) {
            qCInfo(lcApp).noquote() << "brought forward by a later launch with arguments:"
                                    << arguments.join(QLatin1Char(' '));
        });

    fingora::JsonFileSettingsStore store(fingora::JsonFileSettingsStore::defaultPath());
    fingora::L10nEnvironment l10n;
    l10n.store = &store;
    fingora::L10n::installShared(fingora::L10n::create(l10n));

    fingora::UnixSignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &fingora::UnixSignalWatcher::terminationRequested, &app,
                     [](int) { QApplication::quit(); });

    const int code = QApplication::exec();
    store.flush();
    return code;
}
