// The whole program over fakes: keys typed anywhere reach the hosted keyboard, the tray's
// toggle moves the real panel, a layout switch relabels the shortcuts, and the quit order stops
// the input before it writes settings, statistics and the practice record, once.

#include "app/Program.h"
#include "model/app/CommandNotifications.h"
#include "model/app/UpdateStatus.h"
#include "model/counter/CounterHintController.h"
#include "model/counter/CounterSettings.h"
#include "model/counter/CounterWindowController.h"
#include "model/input/InputSettings.h"
#include "model/keymodel/StringsFile.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlaySettings.h"
#include "model/settings/GeneralSettings.h"
#include "platform/fake/FakeDesktopSession.h"
#include "platform/fake/FakeDistributedNotifications.h"
#include "platform/fake/FakeHttpClient.h"
#include "platform/fake/FakeInputEventSource.h"
#include "platform/fake/FakeLoginItemService.h"
#include "platform/fake/FakeMotionPreference.h"
#include "platform/fake/FakePanelWindowSystem.h"
#include "platform/fake/FakePowerState.h"
#include "platform/fake/FakeSecureInputSources.h"
#include "ui/counter/CounterCardView.h"
#include "ui/counter/CounterHintWindow.h"
#include "ui/counter/CounterWindow.h"
#include "ui/hands/HandsOverlayWidget.h"
#include "ui/overlay/ChromeChip.h"
#include "ui/overlay/OverlayContentView.h"
#include "ui/overlay/OverlayWindow.h"
#include "ui/pickers/QuickPickers.h"
#include "ui/settings/CustomKeyboardEditorPage.h"
#include "unit/app/AppStateHarness.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::testing;

namespace {

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest()
    {
        BuildSettings build;
        build.version = QStringLiteral("1.0");
        status = std::make_unique<UpdateStatus>(build, UpdateStatusEnvironment {&http, &h.clock});

        InputSetup::Backends input;
        input.makeSource = [this]() -> std::unique_ptr<InputEventSource> {
            auto s = std::make_unique<FakeInputEventSource>();
            source = s.get();
            return s;
        };
        input.secureInput = &secureInput;
        input.workspace = &workspace;
        input.accessibility = &accessibility;
        h.permissions.inputMonitoring = true;
        h.permissions.accessibility = true;
        h.store.setBool(QStringLiteral("hasCompletedOnboarding"), true);

        program = std::make_unique<Program>(Program::Backends {
            AppDelegate::Services {h.services(), loginItem, distributed, center, *status, nullptr},
            panels, session, std::move(input), &power, &motion});
    }

    void launch()
    {
        program->launch({});
        h.clock.runPending();
        // Keys count once the secure input monitor has answered.
        program->input().secureInputMonitor()->flushAccessibilityReads();
        h.clock.runPending();
        QApplication::processEvents();
    }

    void type(std::int64_t code, const QString &text)
    {
        RawInputEvent e;
        e.keyCode = code;
        e.characters = text;
        source->push(e);
        h.clock.runPending();
    }

    // Advances the clock and lets the window's own fades run to their end.
    void pass(double seconds)
    {
        h.clock.advance(seconds);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 900)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    OverlayPanel &panel() { return program->overlay().overlayWindow()->panel(); }

    AppStateHarness h;
    FakeLoginItemService loginItem;
    FakeDistributedNotifications distributed;
    NotificationCenter center;
    FakeHttpClient http;
    std::unique_ptr<UpdateStatus> status;
    FakePanelWindowSystem panels;
    FakeSecureEventInput secureInput;
    FakeFrontApplication workspace;
    FakeAccessibilityFocus accessibility;
    FakePowerState power;
    FakeMotionPreference motion;
    FakeInputEventSource *source = nullptr;
    FakeDesktopSession session;
    std::unique_ptr<Program> program;
};

} // namespace

namespace {

// The texts of one language's table that the other language writes differently; a placeholder
// format or a two-letter label says too little to tell the languages apart.
QSet<QString> textsOnlyIn(const QString &code, const QString &other)
{
    const QString dir = L10nEnvironment::defaultLocalesDirectory();
    const auto table = [&dir](const QString &c) {
        return StringsFile::read(dir + QLatin1Char('/') + c + QStringLiteral(".lproj/Localizable.strings"))
            .entries();
    };
    const QHash<QString, QString> mine = table(code), theirs = table(other);
    QSet<QString> theirValues(theirs.cbegin(), theirs.cend());
    QSet<QString> only;
    for (auto it = mine.cbegin(); it != mine.cend(); ++it) {
        if (it.value().size() > 2 && !it.value().contains(QLatin1Char('%')) && theirs.contains(it.key())
            && theirs.value(it.key()) != it.value() && !theirValues.contains(it.value()))
            only.insert(it.value());
    }
    return only;
}

// Every text the widgets of the open windows hold now, shown or waiting in them to be shown,
// with the class of the window that holds it.
QList<std::pair<QString, QString>> widgetTexts()
{
    QList<std::pair<QString, QString>> texts;
    for (QWidget *w : QApplication::allWidgets()) {
        if (!w->window()->isVisible())
            continue;
        const QString window = QString::fromLatin1(w->window()->metaObject()->className())
            + QLatin1Char(' ') + w->window()->objectName() + QLatin1Char('/') + w->objectName();
        QStringList own {w->toolTip(), w->accessibleName(), w->windowTitle()};
        if (auto *label = qobject_cast<QLabel *>(w))
            own << label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            own << button->text();
        if (auto *chip = qobject_cast<ChromeChip *>(w))
            own << chip->chipStyle().text;
        for (QAction *action : w->actions())
            own << action->text().section(QLatin1Char('\t'), 0, 0) << action->toolTip();
        for (const QString &text : std::as_const(own))
            texts.append({text, window});
    }
    return texts;
}

} // namespace

TEST_F(ProgramTest, ALanguageChangeLeavesNoTextOfTheOldLanguageInAnyWindow)
{
    h.permissions.accessibility = false;
    launch();
    AppState &state = program->appState();
    state.showSettingsPanel = true;
    state.counterSettings().counterWindowEnabled = true;
    state.fieldClickBannerVisible = true;
    state.excludedAppBanner = ExcludedApp {QStringLiteral("org.gnome.texteditor"), QStringLiteral("Text Editor")};
    state.overlaySettings().excludedApps = QList<ExcludedApp> {
        {QStringLiteral("org.gnome.texteditor"), QStringLiteral("Text Editor")}};
    program->openPracticeHub(HubExercise::chooser);
    program->showPermissionPrimer();
    CustomKeyboardEditorPage editor(state);
    editor.show();
    h.clock.runPending();
    QApplication::processEvents();

    const QList<QuickPicker> pickers {QuickPicker::AutoHide, QuickPicker::Appearance,
        QuickPicker::AppearanceField, QuickPicker::Hands, QuickPicker::Placement, QuickPicker::Speed};
    const QSet<QString> english = textsOnlyIn(QStringLiteral("en"), QStringLiteral("de"));
    const QSet<QString> german = textsOnlyIn(QStringLiteral("de"), QStringLiteral("en"));
    ASSERT_GT(english.size(), 100);
    bool inGerman = false;
    for (const QuickPicker picker : pickers) {
        QuickPickers::open(picker, state, {}, QRect(400, 400, 40, 20), program->overlay().overlayWindow());
        QApplication::processEvents();
        inGerman = !inGerman;
        state.generalSettings().appLanguage = inGerman ? AppLanguage::de : AppLanguage::en;
        h.clock.runPending();
        QApplication::processEvents();
        const QSet<QString> &old = inGerman ? english : german;
        QStringList stale;
        for (const auto &[text, window] : widgetTexts()) {
            const QString found = window + QStringLiteral(": ") + text;
            if (old.contains(text) && !stale.contains(found))
                stale << found;
        }
        EXPECT_EQ(stale, QStringList {}) << "picker " << int(picker) << (inGerman ? " in German" : " in English");
    }
    QuickPickers::closeAll();
}

TEST_F(ProgramTest, LaunchHostsTheKeyboardAndLightsKeysTypedAnywhere)
{
    launch();
    ASSERT_NE(program->overlay().overlayWindow(), nullptr);
    EXPECT_TRUE(panel().isVisible());
    ASSERT_NE(source, nullptr) << "the listener runs on the input source";

    type(0, QStringLiteral("a"));
    ASSERT_TRUE(program->appState().live.lastKeyEvent().has_value());
    EXPECT_EQ(program->appState().live.lastKeyEvent()->normalizedKey(), QStringLiteral("A"));
    EXPECT_TRUE(program->appState().live.showFeedback());
    EXPECT_EQ(program->appState().statistics.totalKeyPresses(), 1);
}

TEST_F(ProgramTest, TheOverlayReportsWhereItsKeyboardBodyLies)
{
    launch();
    OverlayContentView *view = program->overlay().overlayWindow()->contentView();
    HandsOverlayWidget *hands = nullptr;
    for (QWidget *w : view->findChildren<QWidget *>()) {
        if (!hands)
            hands = dynamic_cast<HandsOverlayWidget *>(w);
    }
    ASSERT_NE(hands, nullptr);
    const auto drawn = [&] {
        return hands->keyboardRect().translated(hands->mapTo(view, QPoint(0, 0)));
    };
    // Measured at launch, not only after the keyboard changes its size.
    EXPECT_FALSE(program->appState().keyboardBodyRect().isEmpty());
    EXPECT_EQ(program->appState().keyboardBodyRect(), drawn());

    // A bar shown above moves the keyboard down without changing its size.
    const QRectF before = drawn();
    program->appState().inputSettings().typingBarMode = TypingBarMode::aboveKeyboard;
    pass(0);
    ASSERT_GT(drawn().top(), before.top());
    EXPECT_EQ(program->appState().keyboardBodyRect(), drawn());
}

// In another mode the keyboard body is that mode's whole view (the key statistics' card), not
// the hands' keyboard measured before it: the placement keeps that clear of the text and on
// the screen.
TEST_F(ProgramTest, TheKeyStatisticsReportTheirCardAsTheKeyboardBody)
{
    launch();
    OverlayContentView *view = program->overlay().overlayWindow()->contentView();
    const QRectF hands = program->appState().keyboardBodyRect();
    program->appState().overlaySettings().currentMode = DisplayMode::statisticsHeatmap;
    pass(0);
    const QWidget *shown = view->keyboardView();
    const QRectF card(QPointF(shown->mapTo(view, QPoint(0, 0))), QSizeF(shown->size()));
    EXPECT_NE(card, hands);
    EXPECT_EQ(program->appState().keyboardBodyRect(), card);
}

// A stored size the screen does not hold: the keyboard comes up at the largest size it holds,
// whole inside the work area from its first frame, and the stored size is kept.
TEST_F(ProgramTest, AStoredSizeTooLargeForTheScreenStartsAtTheLargestThatFits)
{
    h.store.setDouble(QStringLiteral("overlayScale"), 2.0);
    h.store.setDouble(QStringLiteral("overlayPositionX"), 300);
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    launch();
    const QRect frame = program->overlay().overlayWindow()->geometry();
    EXPECT_TRUE(work.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_GE(frame.width(), work.width() - 8) << "as large as the screen holds";
    EXPECT_LT(program->appState().shownOverlayScale(), 2.0);
    EXPECT_DOUBLE_EQ(program->appState().overlaySettings().overlayScale(), 2.0);
}

TEST_F(ProgramTest, TrayToggleOrdersThePanelOutAndBack)
{
    launch();
    program->delegate().toggleOverlay();
    QApplication::processEvents();
    EXPECT_FALSE(program->appState().overlaySettings().overlayVisible());
    EXPECT_FALSE(panel().isVisible());

    program->delegate().toggleOverlay();
    h.clock.advance(1);
    QApplication::processEvents();
    EXPECT_TRUE(program->appState().overlaySettings().overlayVisible());
    EXPECT_TRUE(panel().isVisible());
}

TEST_F(ProgramTest, SwitchedOffOverlayStaysOffAtTheNextLaunch)
{
    h.store.setBool(QStringLiteral("overlayVisible"), false);
    launch();
    EXPECT_FALSE(panel().isVisible());
}

TEST_F(ProgramTest, LayoutSwitchRelabelsTheShortcuts)
{
    launch();
    const auto shifted = [this]() -> HotkeyMapping::Labels {
        const auto *labels
            = program->appState().hotkeyMapping().labels(ActiveModifiers {ActiveModifiers::shift});
        return labels ? *labels : HotkeyMapping::Labels {};
    };
    EXPECT_FALSE(shifted().contains(QStringLiteral("1")));
    h.layout.setOutputs(18, {QStringLiteral("1"), QStringLiteral("!"), {}, {}});
    h.layout.sendChange();
    h.clock.runPending();
    EXPECT_EQ(shifted().value(QStringLiteral("1")), QStringLiteral("!"));
}

TEST_F(ProgramTest, QuitStopsInputThenSavesEverythingOnce)
{
    launch();
    type(0, QStringLiteral("a"));
    type(1, QStringLiteral("s"));
    h.store.clearLog();

    program->terminate();
    EXPECT_FALSE(program->input().keyboardListener()->isRunning());
    const QStringList written = h.store.writtenKeys();
    EXPECT_TRUE(written.contains(QStringLiteral("overlayVisible")));
    EXPECT_TRUE(written.contains(QStringLiteral("practiceStats.v1")));
    EXPECT_EQ(h.store.integerValue(QStringLiteral("totalKeyPresses")), 2);

    h.store.clearLog();
    program->terminate();
    program->saveForSessionEnd();
    EXPECT_TRUE(h.store.writtenKeys().contains(QStringLiteral("overlayVisible")))
        << "the session end writes again";
    h.store.clearLog();
    program->terminate();
    EXPECT_TRUE(h.store.writtenKeys().isEmpty()) << "the quit order runs once";
}

TEST_F(ProgramTest, TheTraysQuitEndsTheSessionsEventLoop)
{
    launch();
    program->delegate().quit();
    EXPECT_EQ(session.quits, 1);
}

TEST_F(ProgramTest, AnExitBeforeTheLaunchHasReadTheSettingsLeavesThemAlone)
{
    // The user's own choice (the default is another): the display goes away, or a signal comes,
    // before the launch has read the file.
    h.store.setInteger(QStringLiteral("keyHighlightMode"), 2);
    h.store.clearLog();
    program->saveForSessionEnd();
    program->terminate();
    EXPECT_TRUE(h.store.writtenKeys().isEmpty());
    EXPECT_EQ(h.store.integerValue(QStringLiteral("keyHighlightMode")), 2);
}

TEST_F(ProgramTest, SnoozeHidesTheOverlayUntilItsEndOrUntilResumed)
{
    launch();
    const Date start = h.clock.now();
    program->delegate().snoozeOverlay(10);
    pass(1);
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(program->appState().overlaySettings().snoozedUntil(), start + 600);
    EXPECT_TRUE(h.store.exists(QStringLiteral("snoozedUntil")));

    pass(598);
    EXPECT_FALSE(panel().isVisible());
    pass(2);
    EXPECT_TRUE(panel().isVisible()) << "the snooze ends at its time";
    EXPECT_FALSE(program->appState().overlaySettings().snoozedUntil().has_value());

    // Resumed from the tray, the overlay stays out until the next key that types text, and the
    // old end does nothing.
    program->delegate().snoozeOverlay(30);
    pass(1);
    ASSERT_FALSE(panel().isVisible());
    program->delegate().cancelSnooze();
    pass(1);
    EXPECT_FALSE(panel().isVisible());
    EXPECT_FALSE(program->appState().isSnoozed());
    type(1, QStringLiteral("s"));
    pass(1);
    EXPECT_TRUE(panel().isVisible());
    program->delegate().toggleOverlay();
    pass(1800);
    EXPECT_FALSE(panel().isVisible()) << "the voided end does not bring it back";
}

TEST_F(ProgramTest, SnoozeStoredByTheLastRunStillHoldsAtLaunch)
{
    h.store.setDouble(QStringLiteral("snoozedUntil"),
        (h.clock.now() + 120).timeIntervalSinceReferenceDate());
    launch();
    EXPECT_FALSE(panel().isVisible());
    EXPECT_TRUE(program->appState().isSnoozed());
    pass(121);
    EXPECT_TRUE(panel().isVisible());
}

TEST_F(ProgramTest, CounterFollowsTypingAndItsSnoozeUntilTomorrowEndsAtMidnight)
{
    h.store.setBool(QStringLiteral("counterWindowEnabled"), true);
    launch();
    ASSERT_TRUE(program->counter());
    auto *window = dynamic_cast<CounterWindow *>(program->counter()->panel());
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(panels.levels[window->winId()], CounterWindow::stackingLevel);

    const auto speed = [window] {
        window->card()->refreshNow();
        QString text;
        Scene::find(*window->card()->scene(), QStringLiteral("speed"))->visit([&](const SceneNode &n) {
            text += n.textContent;
        });
        return text;
    };
    EXPECT_EQ(speed(), QStringLiteral("–"));
    for (int i = 0; i < 30; ++i) {
        h.clock.advance(0.15);
        type(i % 2 ? 0 : 11, i % 2 ? QStringLiteral("a") : QStringLiteral("b"));
    }
    EXPECT_GT(speed().toInt(), 0);

    program->appState().counterMenuOpen = true;
    window->card()->refreshNow();
    ASSERT_TRUE(window->card()->clickTagged(QStringLiteral("Until Tomorrow")));
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    const auto until = program->appState().counterSettings().counterSnoozedUntil();
    ASSERT_TRUE(until);
    const QDateTime end = QDateTime::fromSecsSinceEpoch(qint64(until->secondsSince1970), Qt::LocalTime);
    EXPECT_EQ(end.time(), QTime(0, 0));
    EXPECT_EQ(end.date(), QDateTime::fromSecsSinceEpoch(qint64(h.clock.now().secondsSince1970),
                              Qt::LocalTime).date().addDays(1));
    ASSERT_TRUE(program->counterHint());
    auto *hint = dynamic_cast<CounterHintWindow *>(program->counterHint()->panel());
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->message().contains(QStringLiteral("Speed Counter")));

    h.clock.advanceTo(*until - 1);
    EXPECT_FALSE(window->isVisible());
    h.clock.advance(2);
    EXPECT_TRUE(window->isVisible()) << "back at midnight";
    EXPECT_FALSE(program->appState().counterSettings().counterSnoozedUntil());

    program->appState().counterSettings().counterWindowEnabled = false;
    h.clock.runPending();
    EXPECT_FALSE(window->isVisible());
}

TEST(OverlaySnooze, UntilTomorrowEndsAtTheNextLocalMidnight)
{
    const QDateTime evening(QDate(2026, 3, 28), QTime(23, 30), Qt::LocalTime);
    const Date now = Date::fromSecondsSince1970(double(evening.toSecsSinceEpoch()));
    const QDateTime end = QDateTime::fromSecsSinceEpoch(
        qint64(OverlayCommands::snoozeEnd(now, -1).secondsSince1970), Qt::LocalTime);
    EXPECT_EQ(end.date(), QDate(2026, 3, 29));
    EXPECT_EQ(end.time(), QTime(0, 0));
    EXPECT_EQ(OverlayCommands::snoozeEnd(now, 0), now);
    EXPECT_EQ(OverlayCommands::snoozeEnd(now, 60), now + 3600);
}

TEST_F(ProgramTest, SettingsPanelDragMovesTheOverlayWhereThePointerGoesAndSavesOnce)
{
    launch();
    const QPointF start = panel().frame().topLeft();
    session.pointer = QPointF(500, 300);
    center.post(CommandNotifications::overlayDragBegan);
    EXPECT_TRUE(program->appState().isDraggingOverlay());
    session.pointer = QPointF(470, 340);
    center.post(CommandNotifications::overlayDragChanged);
    session.pointer = QPointF(-2000, 360); // partly off screen is fine
    center.post(CommandNotifications::overlayDragChanged);
    EXPECT_EQ(panel().frame().topLeft(), start + QPointF(-2500, 60));
    h.store.clearLog();

    center.post(CommandNotifications::overlayDragEnded);
    EXPECT_FALSE(program->appState().isDraggingOverlay());
    EXPECT_EQ(h.store.doubleValue(QStringLiteral("overlayPositionX")), start.x() - 2500);
    EXPECT_EQ(h.store.doubleValue(QStringLiteral("overlayPositionY")), start.y() + 60);
    EXPECT_EQ(h.store.writtenKeys().count(QStringLiteral("overlayPositionX")), 1);
}

TEST_F(ProgramTest, ReloadClosesTheSettingsAndShowsAFreshOverlayAMomentLater)
{
    launch();
    program->appState().showSettingsPanel = true;
    const OverlayWindow *old = program->overlay().overlayWindow();
    center.post(CommandNotifications::reloadOverlay);
    EXPECT_FALSE(program->appState().showSettingsPanel());
    EXPECT_EQ(program->overlay().overlayWindow(), nullptr);

    // A drag while there is no overlay moves nothing and saves nothing.
    h.store.clearLog();
    center.post(CommandNotifications::overlayDragBegan);
    session.pointer = QPointF(90, 90);
    center.post(CommandNotifications::overlayDragChanged);
    center.post(CommandNotifications::overlayDragEnded);
    EXPECT_TRUE(h.store.writtenKeys().isEmpty());

    h.clock.advance(0.1);
    QApplication::processEvents();
    ASSERT_NE(program->overlay().overlayWindow(), nullptr);
    EXPECT_NE(program->overlay().overlayWindow(), old);
    EXPECT_TRUE(panel().isVisible());
    type(0, QStringLiteral("a"));
    EXPECT_TRUE(program->appState().live.showFeedback()) << "keys still reach the new overlay";
}

TEST_F(ProgramTest, AReloadedOverlayKeepsTheVisibilityThePolicyLeft)
{
    launch();
    auto reload = [&] {
        center.post(CommandNotifications::reloadOverlay);
        h.clock.advance(0.1);
        QApplication::processEvents();
        return program->overlay().overlayWindow() != nullptr && !panel().isVisible();
    };

    program->delegate().toggleOverlay();
    EXPECT_TRUE(reload()) << "switched off";
    program->delegate().toggleOverlay();
    pass(1);
    ASSERT_TRUE(panel().isVisible());

    program->delegate().snoozeOverlay(10);
    pass(1);
    EXPECT_TRUE(reload()) << "snoozed";
    program->delegate().cancelSnooze();
    type(1, QStringLiteral("s"));
    pass(1);
    ASSERT_TRUE(panel().isVisible());

    // Dismissed (as by Escape): hidden by the policy, not switched off.
    program->commands().hideOverlayWithFade(false);
    pass(1);
    EXPECT_TRUE(reload()) << "dismissed";
    // The new panel answers to the policy as the old one did.
    type(1, QStringLiteral("s"));
    pass(1);
    EXPECT_TRUE(panel().isVisible());
}

TEST_F(ProgramTest, TheOverlayStartsWhereTheUserLeftIt)
{
    // (Inside the 800-point-wide test screen.)
    h.store.setDouble(QStringLiteral("overlayPositionX"), 120);
    h.store.setDouble(QStringLiteral("overlayPositionY"), 180);
    launch();
    EXPECT_EQ(panel().frame().topLeft(), QPointF(120, 180));
    pass(1);
    EXPECT_EQ(panel().frame().topLeft(), QPointF(120, 180)) << "the keyboard's size moved it";
}

TEST_F(ProgramTest, AKeyboardLeftOffTheScreenStartsInsideTheWorkArea)
{
    // Left there on a larger screen.
    h.store.setDouble(QStringLiteral("overlayPositionX"), 2600);
    h.store.setDouble(QStringLiteral("overlayPositionY"), -400);
    launch();
    pass(1);
    const auto visible = panel().visibleFrame();
    ASSERT_TRUE(visible);
    EXPECT_TRUE(visible->contains(panel().frame()))
        << panel().frame().x() << "," << panel().frame().y() << " on " << visible->width() << "x"
        << visible->height();
}
