// The overlay panel on the current X display, set up as the application delegate sets it up,
// with the real window-system backend and a settings state of its own. It runs commands read
// line by line from standard input and answers each on standard output:
//   geometry               -> "geometry x y w h", "keyboard x y w h", "control x y w h",
//                             "handle x y w h" (global top-left pixels of the window, the
//                             keyboard, the control and, while shown, the drag grip)
//   fadeIn D | fadeOut D   the panel's fades over D seconds
//   alpha A D              the visible alpha, over D seconds
//   move X Y               an automatic move, not animated, to the origin (X, Y) in NS
//   editMode 0|1           the overlay's edit mode
//   hideOnHover 0|1        clicks fall through the keyboard (and the aperture opens) or not
//   menu X Y               -> "menu ID": a menu of the program's own opened at (X, Y)
//   visible                -> "visible 0|1"
//   hide                   the panel's order-out (the tray's switch-off hides at once)
//   rows N F S             (with --keyboard) the number, function and space rows, 0 or 1
//   mode NAME              (with --keyboard) the display mode: colorsOnly or statisticsHeatmap
// Each command ends with "ok <command>". A press on the control prints "control-clicked".
// Arguments: --position X Y (the remembered origin, NS), --overlay-visible 0|1 (the saved
// switch, applied as after loading the settings), --keyboard (a whole settings state over the
// display's keyboard layout, and the keyboard of its display mode in the panel, as the program
// hosts it; without it the keyboard slot holds its placeholder), --rows N F S (with --keyboard:
// the rows as saved, applied with the saved switch), --hide-on-hover (clicks fall through the
// keyboard from the start). Prints "ready <window id> <bypass 0|1>".

#include "app/OverlaySetup.h"
#include "model/app/AppState.h"
#include "model/overlay/AppStateOverlayLinks.h"
#include "model/overlay/OverlayDelegateState.h"
#include "model/overlay/OverlaySettings.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeSystemPermissions.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/linux/x11/X11PanelWindowSystem.h"
#include "platform/linux/x11/X11PointerMonitor.h"
#include "platform/linux/x11/XkbKeyboardLayoutSource.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/QtScheduler.h"
#include "support/CommandInput.h"
#include "support/DriverOutput.h"
#include "support/OverlayStateFixture.h"
#include "support/QuietSetupNeighbours.h"
#include "ui/overlay/OverlayContentView.h"
#include "ui/overlay/OverlayDragHandle.h"
#include "ui/overlay/OverlayWindow.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cstdio>
#include <memory>

using namespace fingora;
using DriverOutput::rectText;
using DriverOutput::say;

namespace {

class Control : public QWidget {
public:
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor(60, 160, 240));
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        std::printf("control-clicked\n");
        std::fflush(stdout);
        event->accept();
    }
};


} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();

    OverlayStateFixture state;
    bool savedVisible = true;
    bool keyboard = false;
    bool hideOnHover = false;
    QStringList savedRows;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--position" && i + 2 < args.size()) {
            state.overlayPosition = QPointF(args[i + 1].toDouble(), args[i + 2].toDouble());
            i += 2;
        } else if (args[i] == "--overlay-visible" && i + 1 < args.size()) {
            savedVisible = args[++i] != "0";
        } else if (args[i] == "--keyboard") {
            keyboard = true;
        } else if (args[i] == "--rows" && i + 3 < args.size()) {
            savedRows = args.mid(i + 1, 3);
            i += 3;
        } else if (args[i] == "--hide-on-hover") {
            hideOnHover = true;
        }
    }

    QtScheduler scheduler;
    MemorySettingsStore store;
    FakeSystemPermissions permissions;
    FakeClipboard clipboard;
    FakeAppearance appearance;
    XkbKeyboardLayoutSource layout;
    std::unique_ptr<AppState> appState;
    if (keyboard) {
        appState = std::make_unique<AppState>(
            AppState::Services {store, scheduler, permissions, clipboard, appearance, layout});
        appState->loadSettings();
        appState->overlaySettings().currentMode = DisplayMode::colorsOnly;
        appState->overlaySettings().overlayPosition = state.overlayPosition;
    }
    const OverlayStateLinks links = appState ? overlayStateLinks(*appState) : state.links();

    X11PanelWindowSystem windows;
    X11PointerMonitor pointer;
    OverlayDelegateState delegate;
    *links.hideKeyboardOnHover = hideOnHover;
    FieldPlacement placement(nullptr);
    fingora::testing::QuietSetupNeighbours none;
    OverlaySetup setup(links, delegate, placement, none, none, none, scheduler, windows, &pointer);
    setup.setupOverlayWindow();
    if (appState)
        setup.hostDisplayModes(*appState, layout);
    OverlayWindow *window = setup.overlayWindow();
    auto *control = new Control;
    OverlayContentView::markPointerRegion(control, QStringLiteral("settingsControl"));
    window->contentView()->addKeyboardLayer(control, Qt::AlignTop | Qt::AlignRight, {6, 6, 6, 6});
    auto setRows = [&](const QStringList &rows) {
        appState->overlaySettings().showNumberRow = rows.value(0) == "1";
        appState->overlaySettings().showFunctionRow = rows.value(1) == "1";
        appState->overlaySettings().showSpaceRow = rows.value(2) == "1";
    };
    // The launch loads the saved settings after the panel is up.
    *links.overlayVisible = savedVisible;
    if (appState && !savedRows.isEmpty())
        setRows(savedRows);
    setup.applySavedOverlayVisibility();
    say(QStringLiteral("ready %1 %2").arg(window->winId()).arg(window->bypassesWindowManager()));

    auto run = [&](const QString &line) {
        const QStringList w = line.split(' ', Qt::SkipEmptyParts);
        const QString command = w.value(0);
        if (command == "geometry") {
            say("geometry " + rectText(window->geometry()));
            QWidget *stack = window->contentView()->keyboardStack();
            say("keyboard " + rectText(QRect(stack->mapToGlobal(QPoint(0, 0)), stack->size())));
            say("control " + rectText(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())));
            if (QWidget *handle = window->contentView()->dragHandle(); handle->isVisible())
                say("handle " + rectText(QRect(handle->mapToGlobal(QPoint(0, 0)), handle->size())));
        } else if (command == "fadeIn") {
            window->fadeInAndShow(w.value(1).toDouble(), true);
        } else if (command == "fadeOut") {
            window->fadeOutAndHide(w.value(1).toDouble());
        } else if (command == "alpha") {
            window->setVisibleAlpha(w.value(1).toDouble(), w.value(2).toDouble());
        } else if (command == "move") {
            window->performAutomaticMove(
                QPointF(w.value(1).toDouble(), w.value(2).toDouble()), false);
        } else if (command == "editMode") {
            *links.editMode = w.value(1) == "1";
        } else if (command == "hideOnHover") {
            *links.hideKeyboardOnHover = w.value(1) == "1";
        } else if (command == "hide") {
            window->orderOut();
        } else if (command == "rows" && appState) {
            setRows(w.mid(1));
        } else if (command == "mode" && appState) {
            appState->overlaySettings().currentMode = w.value(1) == "statisticsHeatmap"
                ? DisplayMode::statisticsHeatmap
                : DisplayMode::colorsOnly;
        } else if (command == "menu") {
            // A menu of the program's own, as the tray's, opened at X Y.
            auto *menu = new QMenu;
            menu->setAttribute(Qt::WA_DeleteOnClose);
            for (int i = 0; i < 6; ++i)
                menu->addAction(QStringLiteral("Entry %1").arg(i));
            menu->popup(QPoint(w.value(1).toInt(), w.value(2).toInt()));
            say(QStringLiteral("menu %1").arg(menu->winId()));
        } else if (command == "visible") {
            say(QStringLiteral("visible %1").arg(window->isVisible() ? 1 : 0));
        } else if (command == "quit") {
            QApplication::quit();
        }
        say("ok " + line);
    };
    readCommandLines(&app, run, [] { QApplication::quit(); });
    return QApplication::exec();
}
