// The whole program on the current X display, as `fingora` runs it, with a command line on its
// standard input for what a test cannot reach through the desktop yet:
//   exclude-front   the overlay's "hide in this application" for the front application
//                   (asks for confirmation in its dialog)
//   hub             opens the practice hub on its chooser
//   state           -> "state visible=0|1 autoHidden=0|1 dismissed=0|1 hub=0|1 exercise=N
//                      excluded=ID,ID..." (the hub's exercise by its number, 0 the chooser)
//   dimmer          -> "dimmer <window id, 0 before the first show> shown=0|1"
//   counter         -> "counter <window id, 0 before the first show> shown=0|1 snoozed=0|1
//                      speed=TEXT" (the speed figure the card shows now)
//   counter-point TAG -> "point X Y", the middle of the counter's element tagged TAG in its
//                      window, or "point none"
//   counter-snooze-seconds N  the running counter snooze ends N seconds from now
//   game arcade|sushi -> "game phase=0|1|2 score=N keys=K,K,..." (the keys still to type of the
//                      word the game expects next)
//   app-shortcuts 0|1  application shortcuts off or on (the launch always starts them off)
//   display-mode N  the keyboard's display mode by its stored number (a launch starts in hands)
//   profile         -> "profile <id of the active application profile, or ->"
//   modifiers       -> "modifiers control=0|1 held=0|1": whether the overlay shows Control
//                      held, and whether typed keys are held back now (a lock, or the focused
//                      field not yet checked)
//   pocket          -> "pocket <window id, 0 before the first show> shown=0|1 X Y W H"
//                      (global top-left pixels of the window)
//   hidden-in-add NAME  opens the settings and picks NAME in the add menu of the applications
//                   the overlay hides in -> "hidden-in menu=NAME,NAME..." (what the menu offered)
//                   and "hidden-in added" once picked, "hidden-in pending" while the panel is
//                   still being built
//   pocket-tool N   -> "pocket-tool X Y": the global centre of the pocket's Nth tool-focus
//                      button ("Auto" is 0), "pocket-tool -" while the bar is not shown
//   editor          the custom keyboard editor page in a window of its own
//   editor-template NAME  clicks the page's tile of that template ("fingora", "midnight", ...)
//   editor-import PATH -> "legend KIND VALUE" of the Return key after the page's picture button
//                      imported PATH (the chooser answers with it)
//   chrome TAG      -> "point X Y": the global centre of the overlay's control TAG (hide, snooze,
//                      row, reveal (the "Show controls" pill), pill-KIND with KIND appearance,
//                      autohide, hands, field, placement, speed, practice; menu-MINUTES for a
//                      snooze menu row), "point none" while it is not shown
//   chrome-state    -> "chrome row=0|1 menu=0|1 snoozedUntil=SECONDS|- picker=N|- open=0|1
//                      reveal=0|1" (the last picker a pill asked for, by its number; whether a
//                      picker is open now; whether the "Show controls" pill shows)
//   tour NAME [N]   -> "point X Y": the global centre of the Nth (from 0) visible control named
//                      NAME in the tour window (tourForward, tourLeaveEarly, tourColorCard, ...),
//                      "point none" while there is none
//   tour-rect NAME [N] -> "rect X,Y,W,H seen=X,Y,W,H": the global place of the Nth visible
//                      control named NAME in the tour window and of the page band's part on
//                      show, nothing scrolled; "rect none" while there is none
//   tour-open       opens the tour as the tray's "Replay Tour" does
//   tour-state      -> "tour shown=0|1 page=N frame=X,Y,W,H page-area=X,Y,W,H" (the tour
//                      window on screen, its journey's page, its place with the window
//                      manager's frame and without it)
//   window KIND     -> "window <id, 0 without one> shown=0|1 content=W,H": one of the program's
//                      windows (popup: the open popup, modal: the open modal dialog, settings,
//                      pocket, hint, counter, hub, tour, overlay, update: the window with the
//                      answer of a check for updates) and the size its laid-out widgets need
//                      from its top-left corner
//   check-updates   what the tray's "Check for Updates" does
//   overlay-move X Y  moves the keyboard's top-left corner to global X Y, as the program's own
//                      placement does
//   dialog-close HOW  closes the open modal dialog: "escape", "cancel" or "accept" (its buttons
//                      pressed, Return in a text field) -> "dialog-close done" or "dialog-close
//                      none"
//   statistics-view 0|1  the key statistics in place of the keyboard, or the keyboard again
//   overlay-body    -> "body X,Y,W,H": where the keyboard body (the keys, or the key statistics'
//                      card) is on the screen, in global top-left pixels; "body none" before
//                      the overlay measured it
//   scale           -> "scale chosen=S shown=S": the keyboard's size as chosen and as drawn
//   picker-control NAME [N] -> "point X Y": the global centre of the open quick picker's Nth
//                      (from 0, top to bottom) control named NAME ("footer"; a NAME ending in
//                      ":" names every control whose name starts so, "rail:"), "point none"
//                      while it is not in the picker's visible part
//   picker-scroll   -> "picker-scroll VALUE MAX": how far the open picker is scrolled
//   settings 0|1    closes or opens the settings panel
//   settings-control NAME [N] -> "point X Y": the global centre of the open settings panel's
//                      Nth (from 0, top to bottom) visible control named NAME, its column first
//                      scrolled until it shows, as a user would; "point none" while there is none
//   secure          -> "secure lock=0|1" (whether the keyboard shows a secure-input lock)
//   practice        -> "practice exercise=N onMap=0|1 typed=I/N": the hub's exercise by its
//                      number, whether the ladder shows its map, and how far the ladder's line is
//                      typed of its keys
//   editor-dialog text|image  opens the settings panel on the custom keyboard editor and
//                      presses its "Type a text…" or "Choose a picture…" button, as a user
//                      would -> "editor-dialog opening", or "editor-dialog pending" while the
//                      panel is still being built
// Each command ends with "ok <command>". Prints "ready" once the launch order has run.

#include "app/FingoraMain.h"
#include "app/Program.h"
#include "app/TourHost.h"
#include "model/app/AppEnums.h"
#include "model/app/CommandNotifications.h"
#include "model/counter/CounterSettings.h"
#include "model/counter/CounterWindowController.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlaySettings.h"
#include "model/overlay/ScreenCoordinates.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "platform/ports/FrontApplication.h"
#include "support/CommandInput.h"
#include "ui/app/UpdateAnswerWindow.h"
#include "ui/counter/CounterCardView.h"
#include "ui/counter/CounterWindow.h"
#include "ui/editor/EditorControls.h"
#include "ui/hub/HubWindow.h"
#include "ui/overlay/ChromeChip.h"
#include "ui/overlay/DimmerWindow.h"
#include "ui/overlay/OverlayChromeHost.h"
#include "ui/overlay/OverlayContentView.h"
#include "ui/overlay/OverlayCornerControls.h"
#include "ui/overlay/OverlayWindow.h"
#include "ui/overlay/QuickControlsRow.h"
#include "ui/overlay/SnoozeMenuCard.h"
#include "ui/pickers/QuickPickers.h"
#include "ui/settings/CustomKeyboardEditorPage.h"
#include "ui/settings/SettingsPanelHost.h"
#include "ui/settings/SettingsPanelWindow.h"
#include "ui/settings/sections/ExcludedAppsCard.h"
#include "ui/shortcuts/ShortcutPocketWindow.h"
#include "ui/shortcuts/ToolFocusBar.h"
#include "ui/tour/OnboardingView.h"

#include <QDialog>
#include <QKeyEvent>
#include <QScrollBar>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTimer>

#include <QApplication>
#include <QDateTime>
#include <QPointer>
#include <QMenu>
#include <QScrollArea>

#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>


using namespace fingora;

namespace {

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The counter's card, once its window exists.
CounterCardView *counterCard(Program &program)
{
    CounterWindowController *c = program.counter();
    auto *window = c ? dynamic_cast<CounterWindow *>(c->panel()) : nullptr;
    if (window)
        window->card()->refreshNow();
    return window ? window->card() : nullptr;
}

void runCounter(Program &program, const QStringList &w)
{
    AppState &state = program.appState();
    CounterCardView *card = counterCard(program);
    const SceneNode *scene = card ? card->scene() : nullptr;
    if (w.value(0) == "counter") {
        QString speed;
        if (const SceneNode *n = scene ? Scene::find(*scene, QStringLiteral("speed")) : nullptr)
            n->visit([&](const SceneNode &c) { speed += c.textContent; });
        say(QStringLiteral("counter %1 shown=%2 snoozed=%3 speed=%4")
                .arg(card ? card->window()->winId() : 0)
                .arg(card && card->window()->isVisible())
                .arg(state.counterIsSnoozed())
                .arg(speed));
    } else if (w.value(0) == "counter-point") {
        const SceneNode *n = scene ? Scene::find(*scene, w.mid(1).join(' ')) : nullptr;
        if (n)
            say(QStringLiteral("point %1 %2")
                    .arg(qRound(n->frame().center().x()))
                    .arg(qRound(n->frame().center().y())));
        else
            say(QStringLiteral("point none"));
    } else if (w.value(0) == "counter-snooze-seconds") {
        const Date now = Date::fromSecondsSince1970(QDateTime::currentMSecsSinceEpoch() / 1000.0);
        if (state.counterSettings().counterSnoozedUntil()) {
            state.counterSettings().counterSnoozedUntil = now + w.value(1).toDouble();
            program.counterHost().scheduleSnoozeExpiry();
        }
    }
}

void runEditor(Program &program, const QStringList &w)
{
    // Gone before the program and its state: the page reads the state as it goes.
    static QPointer<CustomKeyboardEditorPage> page;
    if (!page) {
        page = new CustomKeyboardEditorPage(program.appState());
        page->resize(520, 1200);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { delete page.data(); });
    }
    if (w.value(0) == "editor") {
        page->show();
    } else if (w.value(0) == "editor-template") {
        if (const auto t = CustomKeyboardTemplates::fromRaw(w.value(1)))
            static_cast<QAbstractButton *>(page->templateTile(*t))->click();
    } else if (w.value(0) == "editor-import") {
        const QString path = w.mid(1).join(' ');
        page->setImageChooser([path] { return std::optional<QString>(path); });
        page->imageButton()->click();
        page->finishImports();
        const auto legends = program.appState().keyboardLookSettings().customKeyLegends();
        const auto it = legends.constFind(QStringLiteral("RETURN"));
        say(it == legends.cend() ? QStringLiteral("legend - -")
                                 : QStringLiteral("legend %1 %2").arg(KeyLegend::rawValue(it->kind), it->value));
    }
}

OverlayChromeHost *chromeOf(Program &program)
{
    OverlayWindow *window = program.overlay().overlayWindow();
    return window ? window->contentView()->findChild<OverlayChromeHost *>() : nullptr;
}

// The last picker a pill asked for; the pills still open it.
int lastPicker = -1;

void runChrome(Program &program, const QStringList &w)
{
    OverlayChromeHost *chrome = chromeOf(program);
    if (!chrome) {
        say(w.value(0) == "chrome" ? QStringLiteral("point none") : QStringLiteral("chrome none"));
        return;
    }
    QuickControlsRow *row = chrome->quickControls();
    if (!row->pickerOpener) {
        row->pickerOpener
            = [&program, row](QuickPicker kind, QRect anchor, std::function<void()> closed) {
                  lastPicker = int(kind);
                  AppState *state = &program.appState();
                  QuickPickers::open(
                      kind, *state,
                      [state](const SettingsDeepLink &link) {
                          OverlayChrome::openSettings(*state, link);
                      },
                      anchor, row->window(), std::move(closed));
              };
    }
    if (w.value(0) == "chrome-state") {
        const auto until = program.appState().overlaySettings().snoozedUntil();
        say(QStringLiteral("chrome row=%1 menu=%2 snoozedUntil=%3 picker=%4 open=%5 reveal=%6")
                .arg(row->isVisible())
                .arg(chrome->dismissControls()->snoozeMenu() != nullptr
                    && chrome->dismissControls()->snoozeMenu()->isVisible())
                .arg(until ? QString::number(qint64(until->secondsSince1970)) : QStringLiteral("-"))
                .arg(lastPicker < 0 ? QStringLiteral("-") : QString::number(lastPicker))
                .arg(QuickPickers::isOpen())
                .arg(chrome->revealPill()->isVisible()));
        return;
    }
    const QString tag = w.value(1);
    QWidget *target = nullptr;
    if (tag == "hide")
        target = chrome->dismissControls()->hideButton();
    else if (tag == "snooze")
        target = chrome->dismissControls()->snoozeButton();
    else if (tag == "row")
        target = row;
    else if (tag == "reveal")
        target = chrome->revealChip();
    else if (tag == "menu-exclude") {
        if (SnoozeMenuPopup *menu = chrome->dismissControls()->snoozeMenu())
            target = menu->card()->excludeRow();
    } else if (tag.startsWith("menu-")) {
        if (SnoozeMenuPopup *menu = chrome->dismissControls()->snoozeMenu())
            target = menu->card()->optionRow(tag.mid(5).toInt());
    } else if (tag.startsWith("pill-")) {
        using K = OverlayChrome::QuickControlItem::Kind;
        const QMap<QString, K> kinds {{"autohide", K::autoHide}, {"appearance", K::appearance},
            {"hands", K::hands}, {"field", K::field}, {"placement", K::placement},
            {"speed", K::speed}, {"practice", K::practice}};
        if (kinds.contains(tag.mid(5)))
            target = row->pill(kinds.value(tag.mid(5)));
    }
    if (!target || !target->isVisible()) {
        say(QStringLiteral("point none"));
        return;
    }
    // The speed pill opens its picker from its speed figure, left of the pin.
    const QPoint local = tag == "pill-speed" ? QPoint(target->height() / 2, target->height() / 2)
                                             : target->rect().center();
    const QPoint at = target->mapToGlobal(local);
    say(QStringLiteral("point %1 %2").arg(at.x()).arg(at.y()));
}


// The size a window's laid-out widgets need from its top-left corner: a widget that reaches
// past the window's edge is cut off on screen. A scroll area counts as it stands, not its
// scrolled content.
QSize contentExtent(QWidget *window)
{
    QRect extent;
    std::function<void(QWidget *)> walk = [&](QWidget *parent) {
        for (QObject *o : parent->children()) {
            auto *child = qobject_cast<QWidget *>(o);
            if (!child || child->isWindow() || !child->isVisibleTo(window))
                continue;
            extent |= QRect(child->mapTo(window, QPoint(0, 0)), child->size());
            if (!qobject_cast<QAbstractScrollArea *>(child))
                walk(child);
        }
    };
    walk(window);
    return extent.isValid() ? QSize(extent.right() + 1, extent.bottom() + 1) : QSize(0, 0);
}

template<class T> QWidget *topLevelOfType()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (dynamic_cast<T *>(w))
            return w;
    }
    return nullptr;
}

void runWindow(Program &program, const QStringList &w)
{
    const QString kind = w.value(1);
    QWidget *window = nullptr;
    if (kind == "popup")
        window = QApplication::activePopupWidget();
    else if (kind == "modal")
        window = QApplication::activeModalWidget();
    else if (kind == "settings")
        window = program.settingsPanel() ? program.settingsPanel()->window() : nullptr;
    else if (kind == "pocket")
        window = program.pocket() ? program.pocket()->panel() : nullptr;
    else if (kind == "counter")
        window = topLevelOfType<CounterWindow>();
    else if (kind == "hub")
        window = topLevelOfType<HubWindow>();
    else if (kind == "tour")
        window = program.tour().view();
    else if (kind == "overlay")
        window = program.overlay().overlayWindow();
    else if (kind == "update")
        window = UpdateAnswerWindow::openWindow();
    const QSize content = window ? contentExtent(window) : QSize(0, 0);
    say(QStringLiteral("window %1 shown=%2 content=%3,%4")
            .arg(window ? window->winId() : 0)
            .arg(window && window->isVisible())
            .arg(content.width())
            .arg(content.height()));
}

void runEditorDialog(Program &program, const QStringList &w)
{
    AppState &state = program.appState();
    state.keyboardLookSettings().keyboardColorMode = KeyboardColorMode::custom;
    state.showSettingsPanel = true;
    SettingsPanelHost *host = program.settingsPanel();
    SettingsPanelWindow *panel = host ? host->window() : nullptr;
    // (The page has no meta-object of its own: found by its type.)
    CustomKeyboardEditorPage *page = nullptr;
    for (QWidget *c : panel ? panel->findChildren<QWidget *>() : QList<QWidget *> {}) {
        if (!page)
            page = dynamic_cast<CustomKeyboardEditorPage *>(c);
    }
    if (!page || !page->isVisible()) {
        say(QStringLiteral("editor-dialog pending"));
        return;
    }
    QAbstractButton *button = w.value(1) == "image" ? static_cast<QAbstractButton *>(page->imageButton())
                                                    : static_cast<QAbstractButton *>(page->textButton());
    // As a user would, the column is scrolled until the button shows.
    for (QWidget *up = page->parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
            scroll->ensureWidgetVisible(button, 0, 40);
            break;
        }
    }
    // The dialog runs its own event loop: the press comes after this answer.
    QTimer::singleShot(300, button, [button] { button->click(); });
    say(QStringLiteral("editor-dialog opening"));
}

void runSettingsControl(Program &program, const QStringList &w)
{
    SettingsPanelHost *host = program.settingsPanel();
    SettingsPanelWindow *panel = host ? host->window() : nullptr;
    QList<QWidget *> named;
    for (QWidget *c : panel && panel->isVisible() ? panel->findChildren<QWidget *>(w.value(1))
                                                  : QList<QWidget *> {}) {
        if (c->isVisibleTo(panel))
            named << c;
    }
    std::sort(named.begin(), named.end(), [](const QWidget *a, const QWidget *b) {
        return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
    });
    QWidget *control = named.value(w.value(2, QStringLiteral("0")).toInt());
    if (!control) {
        say(QStringLiteral("point none"));
        return;
    }
    for (QWidget *up = control->parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
            scroll->ensureWidgetVisible(control, 0, 60);
            break;
        }
    }
    const QPoint at = control->mapToGlobal(control->rect().center());
    say(QStringLiteral("point %1 %2").arg(at.x()).arg(at.y()));
}

void runTour(Program &program, const QStringList &w)
{
    const OnboardingView *view = program.tour().view();
    const auto rect = [](const QRect &r) {
        return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    if (w.value(0) == "tour-open") {
        program.tour().showOnboarding();
        return;
    }
    if (w.value(0) == "tour-state") {
        say(QStringLiteral("tour shown=%1 page=%2 frame=%3 page-area=%4")
                .arg(view && view->isVisible())
                .arg(int(program.appState().onboardingJourney.progress().page))
                .arg(rect(view ? view->frameGeometry() : QRect()))
                .arg(rect(view ? view->geometry() : QRect())));
        return;
    }
    QList<QWidget *> named;
    for (QWidget *c : view ? view->findChildren<QWidget *>(w.value(1)) : QList<QWidget *> {}) {
        if (c->isVisible())
            named << c;
    }
    // In reading order: the order of creation is not the order on screen.
    std::sort(named.begin(), named.end(), [](const QWidget *a, const QWidget *b) {
        const QPoint pa = a->mapToGlobal(QPoint()), pb = b->mapToGlobal(QPoint());
        return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
    });
    const int n = w.value(2, QStringLiteral("0")).toInt();
    if (w.value(0) == "tour-rect") {
        if (n < 0 || n >= named.size()) {
            say(QStringLiteral("rect none"));
            return;
        }
        const QWidget *c = named.at(n);
        const QWidget *viewport = view->scrollArea()->viewport();
        say(QStringLiteral("rect %1 seen=%2")
                .arg(rect(QRect(c->mapToGlobal(QPoint(0, 0)), c->size())),
                    rect(QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size()))));
        return;
    }
    if (n < 0 || n >= named.size()) {
        say(QStringLiteral("point none"));
        return;
    }
    // As a user would, the page is scrolled until the control shows.
    view->scrollArea()->ensureWidgetVisible(named.at(n), 0, 0);
    const QPoint at = named.at(n)->mapToGlobal(named.at(n)->rect().center());
    say(QStringLiteral("point %1 %2").arg(at.x()).arg(at.y()));
}

void run(Program &program, const QString &line)
{
    const QStringList w = line.split(' ', Qt::SkipEmptyParts);
    const QString command = w.value(0);
    AppState &state = program.appState();
    if (command == "exclude-front") {
        const FrontApplication *front = program.frontApplication();
        if (const auto app = front ? front->frontmostApplication() : std::nullopt) {
            say("front " + app->appId);
            NotificationCenter::defaultCenter().post(
                CommandNotifications::excludeFrontAppRequested, QVariant::fromValue(*app));
        }
    } else if (command == "hidden-in-add") {
        state.showSettingsPanel = true;
        SettingsPanelHost *host = program.settingsPanel();
        SettingsPanelWindow *panel = host ? host->window() : nullptr;
        ExcludedAppsCard *card = nullptr;
        for (QWidget *child : panel ? panel->findChildren<QWidget *>() : QList<QWidget *> {}) {
            if (!card)
                card = dynamic_cast<ExcludedAppsCard *>(child);
        }
        if (!card) {
            say(QStringLiteral("hidden-in pending"));
        } else {
            std::unique_ptr<QMenu> menu(card->makeAddMenu(nullptr));
            QStringList offered;
            QAction *pick = nullptr;
            for (QAction *a : menu->actions()) {
                offered << a->text();
                if (a->text() == w.mid(1).join(' '))
                    pick = a;
            }
            say("hidden-in menu=" + offered.join(','));
            if (pick) {
                pick->trigger();
                state.showSettingsPanel = false;
                say(QStringLiteral("hidden-in added"));
            }
        }
    } else if (command == "hub") {
        program.openPracticeHub(HubExercise::chooser);
    } else if (command == "state") {
        QStringList excluded;
        for (const ExcludedApp &app : state.overlaySettings().excludedApps())
            excluded << app.appId;
        say(QStringLiteral("state visible=%1 autoHidden=%2 dismissed=%3 hub=%4 exercise=%5 "
                           "excluded=%6")
                .arg(state.overlaySettings().overlayVisible())
                .arg(program.overlay().hiding().autoHidden)
                .arg(program.overlay().hiding().dismissedByUser)
                .arg(state.hubOpen())
                .arg(int(state.hubExercise()))
                .arg(excluded.join(',')));
    } else if (command == "game") {
        const bool arcade = w.value(1) == "arcade";
        const auto remaining = [](const QStringList &keys, int typed) {
            return keys.mid(typed).join(',');
        };
        QString keys;
        int phase = 0;
        int score = 0;
        if (arcade) {
            const ArcadeEngine &e = state.arcade;
            const FallingToken *lowest = nullptr;
            for (const FallingToken &t : e.tokens()) {
                if (t.typed < t.keys.size() && (!lowest || t.y > lowest->y))
                    lowest = &t;
            }
            if (lowest)
                keys = remaining(lowest->keys, lowest->typed);
            phase = int(e.phase());
            score = e.score();
        } else {
            const SushiEngine &e = state.sushi;
            const SushiPlate *nearest = nullptr;
            for (const SushiPlate &p : e.plates()) {
                if (p.typed < p.keys.size() && (!nearest || p.x < nearest->x))
                    nearest = &p;
            }
            if (nearest)
                keys = remaining(nearest->keys, nearest->typed);
            phase = int(e.phase());
            score = e.score();
        }
        say(QStringLiteral("game phase=%1 score=%2 keys=%3").arg(phase).arg(score).arg(keys));
    } else if (command == "app-shortcuts") {
        state.shortcutSettings().appShortcutsEnabled = w.value(1) == "1";
    } else if (command == "display-mode") {
        if (const auto mode = enumFromRaw<DisplayMode>(w.value(1).toLongLong()))
            state.overlaySettings().currentMode = *mode;
    } else if (command == "profile") {
        const auto &profile = state.activeAppProfile();
        say(QStringLiteral("profile ") + (profile ? profile->id : QStringLiteral("-")));
    } else if (command == "modifiers") {
        say(QStringLiteral("modifiers control=%1 held=%2")
                .arg(state.live.activeModifiers().contains(ActiveModifiers::control))
                .arg(program.holdsKeys()));
    } else if (command == "pocket") {
        const QWidget *panel = program.pocket() ? program.pocket()->panel() : nullptr;
        const QRect r = panel ? panel->geometry() : QRect();
        say(QStringLiteral("pocket %1 shown=%2 %3 %4 %5 %6")
                .arg(panel ? panel->winId() : 0)
                .arg(panel && panel->isVisible())
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height()));
    } else if (command == "pocket-tool") {
        const ToolFocusBar *bar = nullptr;
        if (const QWidget *panel = program.pocket() ? program.pocket()->panel() : nullptr) {
            for (const QObject *child : panel->children()) {
                if (const auto *b = dynamic_cast<const ToolFocusBar *>(child); b && b->isVisible())
                    bar = b;
            }
        }
        if (!bar) {
            say(QStringLiteral("pocket-tool -"));
        } else {
            const double k = ToolFocusBar::scaleFactor(state.overlaySettings().overlayScale());
            const QPoint at
                = bar->mapToGlobal(ToolFocusBar::buttonRect(w.value(1).toInt(), k).center().toPoint());
            say(QStringLiteral("pocket-tool %1 %2").arg(at.x()).arg(at.y()));
        }
    } else if (command == "window") {
        runWindow(program, w);
    } else if (command == "settings") {
        state.showSettingsPanel = w.value(1) == "1";
    } else if (command == "settings-control") {
        runSettingsControl(program, w);
    } else if (command == "practice") {
        const PracticeEngine &e = *state.practice;
        say(QStringLiteral("practice exercise=%1 onMap=%2 typed=%3/%4")
                .arg(int(state.hubExercise()))
                .arg(state.ladderOnMap())
                .arg(e.index())
                .arg(e.drill() ? e.drill()->keys.size() : 0));
    } else if (command == "secure") {
        // What holds keys back, when a journey finds them uncounted.
        const SecureInputMonitor *monitor = program.input().secureInputMonitor();
        const FrontApplication *front = program.frontApplication();
        const auto app = front ? front->frontmostApplication() : std::nullopt;
        say(QStringLiteral("secure lock=%1 holds=%2 unreachable=%3 front=%4")
                .arg(state.secureInputLock().has_value())
                .arg(monitor ? int(monitor->holdsKeys()) : -1)
                .arg(monitor ? int(monitor->accessibilityUnreachable()) : -1)
                .arg(app ? QString::number(app->pid) : QStringLiteral("none")));
    } else if (command == "editor-dialog") {
        runEditorDialog(program, w);
    } else if (command == "check-updates") {
        NotificationCenter::defaultCenter().post(CommandNotifications::checkForUpdatesRequested);
    } else if (command == "overlay-move") {
        if (OverlayWindow *overlay = program.overlay().overlayWindow()) {
            const QRect now = overlay->geometry();
            const QPoint to(w.value(1).toInt(), w.value(2).toInt());
            overlay->panel().performAutomaticMove(
                ScreenCoordinates::rectAXToNS(
                    QRectF(QRect(to, now.size())), OverlayWindow::primaryScreenHeight())
                    .topLeft(),
                false);
        }
    } else if (command == "dialog-close") {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            say(QStringLiteral("dialog-close none"));
        } else {
            const QString how = w.value(1);
            if (how == "escape") {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(modal, &escape);
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                how == "accept" ? dialog->accept() : dialog->reject();
            }
            say(QStringLiteral("dialog-close done"));
        }
    } else if (command == "picker-control" || command == "picker-scroll") {
        QWidget *picker = QuickPickers::openPicker();
        auto *scroll = picker ? picker->findChild<QScrollArea *>() : nullptr;
        if (command == "picker-scroll") {
            QScrollBar *bar = scroll ? scroll->verticalScrollBar() : nullptr;
            say(QStringLiteral("picker-scroll %1 %2")
                    .arg(bar ? bar->value() : -1)
                    .arg(bar ? bar->maximum() : -1));
        } else {
            const QString name = w.value(1);
            QList<QWidget *> named;
            for (QWidget *c : picker ? picker->findChildren<QWidget *>() : QList<QWidget *> {}) {
                const bool match = name.endsWith(':') ? c->objectName().startsWith(name)
                                                      : c->objectName() == name;
                if (match && c->isVisibleTo(picker))
                    named << c;
            }
            std::sort(named.begin(), named.end(), [](const QWidget *a, const QWidget *b) {
                return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
            });
            QWidget *control = named.value(w.value(2, QStringLiteral("0")).toInt());
            const QRect visible = scroll
                ? QRect(scroll->viewport()->mapToGlobal(QPoint()), scroll->viewport()->size())
                : QRect();
            const QPoint at = control ? control->mapToGlobal(control->rect().center()) : QPoint();
            if (control && visible.contains(at))
                say(QStringLiteral("point %1 %2").arg(at.x()).arg(at.y()));
            else
                say(QStringLiteral("point none"));
        }
    } else if (command == "statistics-view") {
        state.overlaySettings().currentMode
            = w.value(1) == "1" ? DisplayMode::statisticsHeatmap : DisplayMode::handsOverlay;
    } else if (command == "overlay-body") {
        const OverlayWindow *overlay = program.overlay().overlayWindow();
        const QRect body = state.keyboardBodyRect().toRect();
        if (!overlay || body.isEmpty()) {
            say(QStringLiteral("body none"));
        } else {
            const QRect global(overlay->mapToGlobal(body.topLeft()), body.size());
            say(QStringLiteral("body %1,%2,%3,%4")
                    .arg(global.x())
                    .arg(global.y())
                    .arg(global.width())
                    .arg(global.height()));
        }
    } else if (command == "scale") {
        say(QStringLiteral("scale chosen=%1 shown=%2")
                .arg(state.overlaySettings().overlayScale())
                .arg(state.shownOverlayScale()));
    } else if (command == "dimmer") {
        const QWidget *dimmerWindow = program.dimmer().window();
        say(QStringLiteral("dimmer %1 shown=%2")
                .arg(dimmerWindow ? dimmerWindow->winId() : 0)
                .arg(program.dimmer().isShown()));
    }
    if (command.startsWith("counter"))
        runCounter(program, w);
    if (command.startsWith("editor") && command != "editor-dialog")
        runEditor(program, w);
    if (command.startsWith("chrome"))
        runChrome(program, w);
    if (command.startsWith("tour"))
        runTour(program, w);
    say("ok " + line);
}

} // namespace

int main(int argc, char *argv[])
{
    return runFingora(argc, argv, [](Program &program) {
        readCommandLines(&program, [&program](const QString &line) {
            // A command may open a dialog with its own event loop: run it on a later turn.
            QMetaObject::invokeMethod(
                &program, [&program, line] { run(program, line); }, Qt::QueuedConnection);
        });
        say("ready");
    });
}
