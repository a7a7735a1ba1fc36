// The program on the current X display with the real window-system backend and fake inputs, so
// a test can drive its settings panel line by line from standard input and read back where the
// windows are:
//   open                   the tray's "Settings…"
//   link ANCHOR SECTION    what an overlay pill's gear does: a deep link, then the panel opens
//   language CODE          the language menu's choice ("nb", "en")
//   close                  the panel's close button
//   place X Y              the user puts the overlay at the origin (X, Y) in NS
//   shot FILE              the whole screen as a PNG file (to look at)
//   top SECTION            the column scrolled to the section's top, as a sidebar tap does
//   where NAME [INDEX]     -> "where x y w h": the global frame of the visible widget named NAME
//                             (the INDEXth, from 0, when several carry the name)
//   swatch INDEX           -> "where x y w h": the INDEXth preset swatch of the open colour popover
//   set KEY VALUE          a setting written as the program would ("keyLabelColorMode 1")
//   picker KIND            what a pill does: opens a quick picker (appearance, field, hands,
//                          placement, autohide, speed) on a pill-sized rectangle at the
//                          middle of the overlay's top edge
//   pickerrect NAME        -> "rect x y w h" of the open picker's control NAME, "rect none"
//                          without one; "picker x y w h" for the whole picker
//   pickerstate            -> "picker open" or "picker closed"
//   geometry               -> "overlay x y w h", "panel x y w h" (global top-left pixels; the
//                             panel 0 0 0 0 while hidden), "sidebar x y w h",
//                             "active SECTION", "scroll POSITION EXPECTED" (where the anchor of
//                             the last link puts the column, and where it should)
// Each command ends with "ok <command line>". Arguments: --position X Y (the overlay's remembered
// origin, NS); --store FILE keeps the settings in that file, and SIGTERM then quits through the
// program's quit order. Prints "ready" once launched.

#include "app/Program.h"
#include "app/UnixSignalWatcher.h"
#include "model/app/UpdateStatus.h"
#include "model/keymodel/L10n.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/GeneralSettings.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeDistributedNotifications.h"
#include "platform/fake/FakeHttpClient.h"
#include "platform/fake/FakeInputEventSource.h"
#include "platform/fake/FakeKeyboardLayoutSource.h"
#include "platform/fake/FakeLoginItemService.h"
#include "platform/fake/FakeMotionPreference.h"
#include "platform/fake/FakePowerState.h"
#include "platform/fake/FakeSecureInputSources.h"
#include "platform/fake/FakeSystemPermissions.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/linux/x11/X11DesktopSession.h"
#include "platform/linux/x11/X11PanelWindowSystem.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/QtScheduler.h"
#include "support/DriverOutput.h"
#include "ui/overlay/OverlayWindow.h"
#include "ui/pickers/QuickPickers.h"
#include "ui/settings/InlineSettingsView.h"
#include "ui/settings/SectionSidebar.h"
#include "ui/settings/SettingsColumn.h"
#include "ui/settings/SettingsPanelHost.h"
#include "ui/settings/SettingsPanelWindow.h"
#include "ui/settings/SwatchDot.h"
#include "ui/settings/SwatchPickerPopover.h"

#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>

#include <cstdio>

#include <unistd.h>

using namespace fingora;
using DriverOutput::rectText;
using DriverOutput::say;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);

    const int storeAt = QApplication::arguments().indexOf(QStringLiteral("--store"));
    const QString storePath = storeAt > 0 ? QApplication::arguments().value(storeAt + 1) : QString();
    if (!storePath.isEmpty())
        UnixSignalWatcher::catchSignals();
    std::unique_ptr<SettingsStore> ownedStore;
    if (storePath.isEmpty())
        ownedStore = std::make_unique<MemorySettingsStore>();
    else
        ownedStore = std::make_unique<JsonFileSettingsStore>(storePath);
    SettingsStore &store = *ownedStore;
    store.setBool("hasCompletedOnboarding", true);
    // The colours-only keyboard: the plain keyboard's size, whatever the hands would take.
    store.setInteger("displayMode", 1);
    L10nEnvironment l10n;
    l10n.store = &store;
    l10n.preferredLanguages = [] { return QStringList {"en-US"}; };
    L10n::installShared(L10n::create(l10n));

    QtScheduler scheduler;
    FakeSystemPermissions permissions;
    permissions.inputMonitoring = true;
    permissions.accessibility = true;
    FakeClipboard clipboard;
    FakeAppearance appearance;
    FakeKeyboardLayoutSource layout;
    FakeLoginItemService loginItem;
    FakeDistributedNotifications distributed;
    NotificationCenter center;
    FakeHttpClient http;
    BuildSettings build;
    build.version = QStringLiteral("1.0");
    UpdateStatus status(build, UpdateStatusEnvironment {&http, &scheduler});
    X11PanelWindowSystem windows;
    FakeSecureEventInput secureInput;
    FakeFrontApplication workspace;
    FakeAccessibilityFocus accessibility;
    FakePowerState power;
    FakeMotionPreference motion;
    X11DesktopSession session;
    InputSetup::Backends input;
    input.makeSource = [] { return std::make_unique<FakeInputEventSource>(); };
    input.secureInput = &secureInput;
    input.workspace = &workspace;
    input.accessibility = &accessibility;

    Program program(
        {AppDelegate::Services {{store, scheduler, permissions, clipboard, appearance, layout},
             loginItem, distributed, center, status, nullptr},
            windows, session, std::move(input), &power, &motion});
    program.launch({});
    UnixSignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &UnixSignalWatcher::terminationRequested, &app, [](int) { QApplication::quit(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&program] { program.terminate(); });

    // Visible widgets of every window, in creation order.
    const auto visibleWidgets = [] {
        QList<QWidget *> all;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            all << top;
            for (QWidget *w : top->findChildren<QWidget *>())
                if (w->isVisible())
                    all << w;
        }
        return all;
    };
    const auto frame = [](QWidget *w) {
        return w ? QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) : QRect();
    };

    QString lastAnchor;
    QSocketNotifier input0(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray buffer;
    QObject::connect(&input0, &QSocketNotifier::activated, &app, [&] {
        char chunk[512];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            QApplication::quit();
            return;
        }
        buffer.append(chunk, int(n));
        int end;
        while ((end = buffer.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(buffer.left(end)).trimmed();
            const QStringList words = line.split(' ', Qt::SkipEmptyParts);
            buffer.remove(0, end + 1);
            if (words.isEmpty())
                continue;
            AppState &state = program.appState();
            const QString command = words[0];
            if (command == "open") {
                program.delegate().openSettings();
            } else if (command == "link" && words.size() == 3) {
                lastAnchor = words[1];
                state.pendingSettingsScroll = SettingsDeepLink {words[1], words[2]};
                state.showSettingsPanel = true;
            } else if (command == "language" && words.size() == 2) {
                if (const auto language = AppLanguage::fromRaw(words[1]))
                    state.generalSettings().appLanguage = *language;
            } else if (command == "close") {
                state.showSettingsPanel = false;
            } else if (command == "shot" && words.size() == 2) {
                if (QScreen *screen = QGuiApplication::primaryScreen())
                    screen->grabWindow(0).save(words[1]);
            } else if (command == "place" && words.size() == 3) {
                if (OverlayWindow *overlay = program.overlay().overlayWindow())
                    overlay->setFrameOrigin(QPointF(words[1].toDouble(), words[2].toDouble()));
            } else if (command == "top" && words.size() == 2) {
                SettingsPanelHost *host = program.settingsPanel();
                if (SettingsPanelWindow *panel = host ? host->window() : nullptr)
                    panel->view()->column()->scrollToTop(words[1], false);
            } else if (command == "where" && words.size() >= 2) {
                QList<QWidget *> named;
                for (QWidget *w : visibleWidgets())
                    if (w->objectName() == words[1])
                        named << w;
                say("where " + rectText(frame(named.value(words.value(2).toInt()))));
            } else if (command == "swatch" && words.size() == 2) {
                QList<QWidget *> swatches;
                for (QWidget *w : visibleWidgets())
                    if (dynamic_cast<SwatchDot *>(w) && dynamic_cast<SwatchPickerPopover *>(w->parentWidget()))
                        swatches << w;
                say("where " + rectText(frame(swatches.value(words[1].toInt()))));
            } else if (command == "set" && words.size() == 3) {
                if (words[1] == "keyLabelColorMode")
                    state.keyboardLookSettings().keyLabelColorMode
                        = static_cast<KeyLabelColorMode>(words[2].toInt());
            } else if (command == "picker" && words.size() == 2) {
                static const QMap<QString, QuickPicker> kinds = {{"appearance", QuickPicker::Appearance},
                    {"field", QuickPicker::AppearanceField}, {"hands", QuickPicker::Hands},
                    {"placement", QuickPicker::Placement}, {"autohide", QuickPicker::AutoHide},
                    {"speed", QuickPicker::Speed}};
                OverlayWindow *overlay = program.overlay().overlayWindow();
                if (overlay && kinds.contains(words[1])) {
                    const QRect o = overlay->frameGeometry();
                    QuickPickers::open(kinds[words[1]], state,
                        [&state](const SettingsDeepLink &link) {
                            state.pendingSettingsScroll = link;
                            state.showSettingsPanel = true;
                        },
                        QRect(o.center().x() - 40, o.top() + 4, 80, 22), overlay);
                }
            } else if (command == "pickerrect" && words.size() == 2) {
                QWidget *picker = QuickPickers::openPicker();
                QWidget *control = picker ? picker->findChild<QWidget *>(words[1]) : nullptr;
                say("rect " + (control && control->isVisible()
                                      ? rectText(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()))
                                      : QStringLiteral("none")));
                if (picker)
                    say("picker " + rectText(picker->frameGeometry()));
            } else if (command == "pickerstate") {
                say(QuickPickers::isOpen() ? "picker open" : "picker closed");
            } else if (command == "geometry") {
                OverlayWindow *overlay = program.overlay().overlayWindow();
                say("overlay " + rectText(overlay ? overlay->frameGeometry() : QRect()));
                SettingsPanelHost *host = program.settingsPanel();
                SettingsPanelWindow *panel = host ? host->window() : nullptr;
                say("panel " + rectText(panel && panel->isVisible() ? panel->geometry() : QRect()));
                if (panel) {
                    SectionSidebar *sidebar = panel->view()->sidebar();
                    say("sidebar " + rectText(QRect(sidebar->mapToGlobal(QPoint(0, 0)), sidebar->size())));
                    say("active " + host->nav().active());
                    SettingsColumn *column = panel->view()->column();
                    say(QStringLiteral("scroll %1 %2")
                            .arg(column->scrollPosition())
                            .arg(column->deepLinkPosition(lastAnchor).value_or(-1)));
                }
            }
            say("ok " + line);
        }
    });
    say("ready");
    const int code = QApplication::exec();
    program.terminate();
    store.flush();
    return code;
}
