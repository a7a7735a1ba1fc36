#include "app/FingoraMain.h"

#include "app/AppDelegate.h"
#include "app/BuildInfo.h"
#include "app/InputSetup.h"
#include "app/PlacementBackends.h"
#include "app/Program.h"
#include "app/SingleInstance.h"
#include "app/UnixSignalWatcher.h"
#include "model/app/UpdateStatus.h"
#include "model/keymodel/KeyLegendImageStore.h"
#include "model/keymodel/KeyboardForm.h"
#include "model/keymodel/L10n.h"
#include "model/keymodel/SettingsMigration.h"
#include "platform/linux/dbus/DBusDistributedNotifications.h"
#include "platform/linux/dbus/DesktopNotices.h"
#include "platform/linux/dbus/PowerProfilesPowerState.h"
#include "platform/linux/network/NetworkHttpClient.h"
#include "platform/linux/x11/QtClipboard.h"
#include "platform/linux/x11/X11ApplicationKeyPress.h"
#include "platform/linux/x11/X11DesktopSession.h"
#include "platform/linux/x11/X11PanelWindowSystem.h"
#include "platform/linux/x11/X11PointerMonitor.h"
#include "platform/linux/x11/X11RunningApplications.h"
#include "platform/linux/x11/X11SystemPermissions.h"
#include "platform/linux/x11/XkbKeyboardLayoutSource.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"
#include "platform/linux/xdg/LegacySettingsFile.h"
#include "platform/linux/xdg/PortalAppearance.h"
#include "platform/linux/xdg/PortalMotionPreference.h"
#include "platform/linux/xdg/XdgAutostartLoginItem.h"
#include "platform/linux/xdg/XdgWorkspace.h"
#include "runtime/Log.h"
#include "runtime/QtScheduler.h"
#include "runtime/SafeFile.h"
#include "ui/app/FeedUpdater.h"
#include "ui/app/UpdateAnswerWindow.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace fingora {

namespace {

// What must still reach the disk when the process ends inside the event loop: Qt ends it with
// exit() when the X connection breaks, past the quit order.
std::function<void()> &saveAtExit()
{
    static std::function<void()> save;
    return save;
}

// Answers --help and --version as command-line programs do: on standard output, before any
// display is needed. Returns the exit code, or none when the program is to run.
std::optional<int> answerCommandLine(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--help" || argument == "-h") {
            std::printf("Usage: fingora [--onboarding]\n"
                        "\n"
                        "Floats an on-screen keyboard above every window and lights each key as it\n"
                        "is typed, with the finger that should press it. One Fingora runs per user:\n"
                        "starting it again brings the running one forward.\n"
                        "\n"
                        "Options:\n"
                        "  --onboarding   open the onboarding tour\n"
                        "  -h, --help     print this help and exit\n"
                        "  -v, --version  print the version and exit\n");
            return 0;
        }
        if (argument == "--version" || argument == "-v") {
            std::printf("Fingora %s\n", FINGORA_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace

int runFingora(int argc, char *argv[], const std::function<void(Program &)> &launched)
{
    if (const std::optional<int> answered = answerCommandLine(argc, argv))
        return *answered;
    UnixSignalWatcher::catchSignals();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (qEnvironmentVariableIsEmpty("DISPLAY") && !platform.startsWith("offscreen")) {
        std::fprintf(stderr,
            "Fingora needs an X11 display: DISPLAY is not set.\n"
            "Start it from an X11 desktop session.\n");
        return 1;
    }
    // The overlay is an X11 program; a Wayland session runs it through XWayland.
    if (platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Frames go to the X server as plain image requests, not through shared memory: before
    // painting pixels it put from shared memory, Qt waits a round trip for the server to have
    // read them, and the overlay's small frames paint the same keys again 60 times a second.
    // The connection reads this once as it opens; the programs this one starts do not inherit it.
    const bool imageTransferChosen = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (!imageTransferChosen)
        qputenv("QT_XCB_NO_MITSHM", "1");
    // The desktop's own file chooser, where the desktop runs the XDG portal for it, comes through
    // Qt's portal theme; it stands in front of the usual theme and leaves everything else, and
    // the file dialog where no portal answers, to that one.
    const bool themeChosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME");
    if (!themeChosen)
        qputenv("QT_QPA_PLATFORMTHEME", "xdgdesktopportal");

    QApplication app(argc, argv);
    if (!imageTransferChosen)
        qunsetenv("QT_XCB_NO_MITSHM");
    if (!themeChosen)
        qunsetenv("QT_QPA_PLATFORMTHEME");
    QApplication::setApplicationName(QStringLiteral("Fingora"));
    QApplication::setOrganizationDomain(QStringLiteral("fingora.com"));
    QApplication::setApplicationVersion(QStringLiteral(FINGORA_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList arguments = QApplication::arguments().mid(1);

    // A second launch brings the running program forward and ends before touching anything.
    SingleInstance instance;
    switch (instance.claim(arguments)) {
    case SingleInstance::Role::primary:
        break;
    case SingleInstance::Role::handedOver:
        return 0;
    case SingleInstance::Role::unconfirmed:
        std::fprintf(stderr,
            "Fingora is already running but did not confirm this start within %d s; it comes "
            "forward if it finishes starting.\n",
            SingleInstance::handOverMilliseconds / 1000);
        return 1;
    case SingleInstance::Role::unreachable:
        std::fprintf(stderr,
            "Fingora is already running but cannot be reached; nothing was handed to it.\n");
        return 1;
    case SingleInstance::Role::unguarded:
        std::fprintf(stderr,
            "Fingora cannot make sure that it runs only once, so it does not start: two would "
            "write over each other's settings.\n");
        return 1;
    }
    // No other program writes our files now: the copies that writes cut short left go.
    JsonFileSettingsStore::removeLeftovers(JsonFileSettingsStore::defaultPath());
    SafeFile::removeLeftovers(KeyLegendImageStore::directory(), KeyLegendImageStore::isStoredName);
    SafeFile::removeLeftoversOf(XdgAutostartLoginItem::defaultEntryPath());

    // The settings of an older build are taken over before anything reads the settings.
    JsonFileSettingsStore store(JsonFileSettingsStore::defaultPath());
    SettingsMigration::runIfNeeded(
        store, [] { return openLegacySettings(); }, legacySettingsPath());
    L10nEnvironment l10n;
    l10n.store = &store;
    L10n::installShared(L10n::create(l10n));

    QtScheduler scheduler;
    X11SystemPermissions permissions;
    QtClipboard clipboard;
    PortalAppearance appearance;
    XkbKeyboardLayoutSource layout;
    NetworkHttpClient http;
    XdgAutostartLoginItem loginItem(
        XdgAutostartLoginItem::defaultEntryPath(), QCoreApplication::applicationFilePath());
    DBusDistributedNotifications distributedNotifications;
    X11PanelWindowSystem panelWindows;
    X11PointerMonitor pointer;
    X11DesktopSession session;

    const BuildSettings build = currentBuildSettings();
    UpdateStatusEnvironment updateEnvironment;
    updateEnvironment.http = &http;
    updateEnvironment.scheduler = &scheduler;
    updateEnvironment.executablePath = QCoreApplication::applicationFilePath();
    UpdateStatus::installShared(std::make_unique<UpdateStatus>(build, updateEnvironment));

    X11PanelWindowSystem *answerWindows = &panelWindows;
    DesktopNotices notices(QDBusConnection::sessionBus());
    // The answer to a check the user asked for: a notice, or, where no notification service
    // takes it, a window of ours.
    FeedUpdater updater(build, updateEnvironment, [&notices, answerWindows](const QString &text) {
        consoleLine(text);
        notices.show(QStringLiteral("Fingora"), text,
            [text, answerWindows] { UpdateAnswerWindow::present(text, answerWindows); });
    });

    PowerProfilesPowerState power;
    PortalMotionPreference motion;
    X11InputBackends input;
    // A session whose accessibility bus does not answer lacks the permission.
    permissions.setAccessibilityBusCheck([&input] { return input.accessibility.busReachable(); });
    permissions.setKeyInputAccess(&input);
    // The key left of "1" has its own code on ANSI keyboards: the form the user chose counts
    // (read from the store, since the source is made before the settings are loaded).
    input.ansiForm = [&layout, &store] {
        const qint64 chosen = store.integerValue(QStringLiteral("keyboardFormOverride")).value_or(0);
        return KeyboardForms::effective(KeyboardForms::fromOverride(chosen), layout)
            == KeyboardForm::ansi;
    };
    X11PlacementBackends placement(input.accessibility, input.workspace);
    FieldTrackerPorts trackerPorts = placement.ports();
    X11ApplicationKeyPress keyPress;
    XdgWorkspace installedApps;
    X11RunningApplications runningApps(
        QCoreApplication::applicationPid(), [&installedApps](const QString &appId) {
            return installedApps.applicationDisplayName(appId);
        });
    Program program(
        {AppDelegate::Services {{store, scheduler, permissions, clipboard, appearance, layout},
             loginItem, distributedNotifications, NotificationCenter::defaultCenter(),
             UpdateStatus::shared(), &updater},
            panelWindows, session, input.backends(), &power, &motion, &pointer, &trackerPorts,
            &keyPress, &runningApps, &installedApps, &installedApps, &permissions});
    // Logind coming or going, or naming the session, changes what keeps keys from being read:
    // the permissions are read again, and polled while one is missing.
    if (input.loginSession) {
        QObject::connect(input.loginSession.get(), &LoginSessionWatch::keyInputGapChanged, &app,
            [&program] { program.input().permissionPolling().appBecameActive(); });
    }
    // So does the key stream's server being refused or read, which the source finds on its
    // own thread.
    input.streamServer->onChange([&app, &program] {
        QMetaObject::invokeMethod(
            &app, [&program] { program.input().permissionPolling().appBecameActive(); },
            Qt::QueuedConnection);
    });
    program.delegate().setDesktopNotices(
        [&notices](const QString &text, std::function<void()> unshown) {
            notices.show(QStringLiteral("Fingora"), text, std::move(unshown));
        });
    // The X connection closing saves as a termination signal does.
    saveAtExit() = [&program, &store] {
        program.saveForSessionEnd();
        store.flush();
    };
    std::atexit([] {
        if (const auto save = std::exchange(saveAtExit(), nullptr))
            save();
    });

    QObject::connect(&instance, &SingleInstance::activationRequested, &app,
        [&program](const QStringList &later) {
            qCInfo(lcApp).noquote() << "brought forward by a later launch with arguments:"
                                    << later.join(QLatin1Char(' '));
            program.handleActivation(later);
        });
    // A termination signal (SIGTERM, SIGINT, SIGHUP) quits through the normal quit order, once
    // what was handed to the main thread before it (keys typed, say) has been taken.
    UnixSignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &UnixSignalWatcher::terminationRequested, &app,
        [](int) { QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&program] { program.terminate(); });
    // At logout the session manager may stop the program without asking it to quit: everything
    // is written when the session asks for the program's data. The autostart entry, not the
    // session, starts it again.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
        [&program](QSessionManager &manager) {
            manager.setRestartHint(QSessionManager::RestartNever);
            program.saveForSessionEnd();
        });
    QTimer::singleShot(0, &app, [&program, &store, &scheduler, arguments, &launched] {
        program.launch(arguments);
        UnixSignalWatcher::startUpDone();
        // Told once the tray is up; what happened while the file was read comes now.
        store.setProblemHandler(
            scheduler, [&program](const JsonFileSettingsStore::Problem &problem) {
                if (problem.kind == JsonFileSettingsStore::Problem::Kind::setAside)
                    program.delegate().notifySettingsFileSetAside(problem.detail);
                else
                    program.delegate().notifySettingsWriteFailed(problem.detail);
            });
        if (launched)
            launched(program);
    });

    const int code = QApplication::exec();
    input.streamServer->onChange(nullptr); // the program goes before the backends
    saveAtExit() = nullptr; // the normal quit order follows
    // Quit ends the loop after the quit order; a loop that ended otherwise runs it here.
    program.terminate();
    store.flush();
    return code;
}

} // namespace fingora
