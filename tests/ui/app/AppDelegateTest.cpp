// The application delegate with the settings state over fakes: the launch order's own steps,
// the tray menu it keeps current, the visibility and login-item settings, the commands it
// answers and the quit order.

#include "app/AppDelegate.h"
#include "model/app/CommandNotifications.h"
#include "model/app/UpdateStatus.h"
#include "model/counter/CounterSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "model/settings/GeneralSettings.h"
#include "platform/fake/FakeDistributedNotifications.h"
#include "platform/fake/FakeHttpClient.h"
#include "platform/fake/FakeLoginItemService.h"
#include "support/FakeDelegateNeighbours.h"
#include "ui/app/FeedUpdater.h"
#include "ui/app/StatusBar.h"
#include "unit/app/AppStateHarness.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

using namespace fingora;
using namespace fingora::testing;

namespace {

class Delegate : public ::testing::Test {
protected:
    explicit Delegate(QMap<QString, QVariant> stored = {})
        : harness(std::move(stored))
    { }

    std::unique_ptr<UpdateStatus> makeStatus(bool dev)
    {
        BuildSettings s;
        s.version = QStringLiteral("1.0");
        s.devBuild = dev;
        s.feedURL = QStringLiteral("https://updates.example.org/appcast.xml");
        return std::make_unique<UpdateStatus>(s, UpdateStatusEnvironment {&http, &harness.clock});
    }

    std::unique_ptr<AppDelegate> make(bool devBuild = false)
    {
        status = makeStatus(devBuild);
        BuildSettings s;
        s.version = QStringLiteral("1.0");
        s.feedURL = QStringLiteral("https://updates.example.org/appcast.xml");
        updater = std::make_unique<FeedUpdater>(s, UpdateStatusEnvironment {&http, &harness.clock},
            [this](const QString &t) { presented << t; });
        AppDelegate::Services services {
            harness.services(), loginItem, distributed, center, *status, updater.get()};
        auto delegate = std::make_unique<AppDelegate>(services);
        delegate->join(neighbours.neighbours());
        return delegate;
    }

    static QStringList titles(QMenu *menu)
    {
        QStringList t;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                t << a->text();
        return t;
    }

    AppStateHarness harness;
    FakeLoginItemService loginItem;
    FakeDistributedNotifications distributed;
    NotificationCenter center;
    FakeHttpClient http;
    std::unique_ptr<UpdateStatus> status;
    std::unique_ptr<FeedUpdater> updater;
    QStringList calls;
    // The neighbours write what they are asked to do into `calls`.
    FakeDelegateNeighbours neighbours {calls};
    QStringList presented;
};

class DelegateWithStoredSettings : public Delegate {
protected:
    DelegateWithStoredSettings()
        : Delegate({{QStringLiteral("appLanguage"), QStringLiteral("nb")},
            {QStringLiteral("counterWindowEnabled"), true}, {QStringLiteral("toggleHotkey"), 3},
            {QStringLiteral("launchAtLogin"), false}, {QStringLiteral("showInMenuBar"), false}})
    { }
};

} // namespace

TEST_F(Delegate, FirstLaunchBuildsTheMenuRegistersAtLoginAndStartsTheUpdater)
{
    auto delegate = make();
    delegate->applicationDidFinishLaunching({});
    ASSERT_NE(delegate->statusBar(), nullptr);
    QMenu *menu = delegate->statusBar()->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(titles(menu).first(), QStringLiteral("Show or Hide Keyboard"));
    EXPECT_TRUE(delegate->statusBar()->trayIcon()->isVisible());
    EXPECT_TRUE(loginItem.enabled); // "open at login" starts on
    EXPECT_TRUE(delegate->updaterStarted());
    EXPECT_TRUE(delegate->appState().hoverTipsArmed);
    EXPECT_EQ(calls, QStringList {QStringLiteral("showOnboardingIfNeeded")});
}

TEST_F(DelegateWithStoredSettings, StoredSettingsApplyAtLaunch)
{
    auto delegate = make();
    delegate->applicationDidFinishLaunching({QStringLiteral("--onboarding")});
    // Without a dock the tray is the way back in: a stored "off" is not followed.
    EXPECT_TRUE(delegate->statusBar()->trayIcon()->isVisible());
    harness.clock.runPending();
    EXPECT_TRUE(delegate->appState().generalSettings().showInMenuBar());
    EXPECT_EQ(loginItem.registerCalls, 0);
    EXPECT_TRUE(delegate->counterWindowEnabled());
    EXPECT_EQ(calls, QStringList {QStringLiteral("showOnboarding")});

    // The menu was built before the load; the key listener's chord observer rebuilds it once
    // the load has assigned the stored chord, so chord and check mark match the settings.
    delegate->rebuildStatusMenu();
    QMenu *menu = delegate->statusBar()->menu();
    EXPECT_EQ(titles(menu).first(), QStringLiteral("Vis eller skjul tastaturet"));
    EXPECT_EQ(menu->actions().first()->shortcut(),
        QKeySequence(Qt::ShiftModifier | Qt::MetaModifier | Qt::Key_O));
    EXPECT_TRUE(delegate->statusBar()->counterMenuItem()->isChecked());
}

TEST_F(Delegate, LanguageChangeRebuildsTheMenuOnTheNextTurn)
{
    auto delegate = make();
    delegate->applicationDidFinishLaunching({});
    QMenu *before = delegate->statusBar()->menu();
    delegate->appState().generalSettings().appLanguage
        = AppLanguage::en; // the same language: still rebuilt
    EXPECT_EQ(delegate->statusBar()->menu(), before);
    harness.clock.runPending();
    QMenu *rebuilt = delegate->statusBar()->menu();
    EXPECT_NE(rebuilt, before);
    delegate->appState().generalSettings().appLanguage = AppLanguage::en; // a repeat is not
    harness.clock.runPending();
    EXPECT_EQ(delegate->statusBar()->menu(), rebuilt);
    delegate->appState().generalSettings().appLanguage = AppLanguage::nb;
    harness.clock.runPending();
    EXPECT_EQ(titles(delegate->statusBar()->menu()).last(), QStringLiteral("Avslutt Fingora"));
}

// There is no dock here, so the dock setting never stands in for the tray: switching the tray
// off is refused whether the dock setting is on or off.
TEST_F(Delegate, TheTrayNeverGoesOffWithoutADock)
{
    auto delegate = make();
    delegate->applicationDidFinishLaunching({});
    AppState &state = delegate->appState();
    for (const bool dock : {true, false}) {
        state.generalSettings().showInDock = dock;
        state.generalSettings().showInMenuBar = false;
        EXPECT_TRUE(delegate->statusBar()->trayIcon()->isVisible()) << dock;
        harness.clock.runPending();
        EXPECT_TRUE(state.generalSettings().showInMenuBar()) << dock;
        EXPECT_TRUE(delegate->statusBar()->trayIcon()->isVisible()) << dock;
    }
}

TEST_F(Delegate, RefusedLoginItemIsReportedAndTheSwitchShowsTheTruth)
{
    loginItem.refuseWith = QStringLiteral("read-only folder");
    auto delegate = make();
    delegate->applicationDidFinishLaunching({});
    harness.clock.advance(1.0);
    EXPECT_FALSE(delegate->appState().generalSettings().launchAtLogin());
    // The real state is what gets saved.
    EXPECT_EQ(harness.store.boolValue(QStringLiteral("launchAtLogin")), false);
}

TEST_F(Delegate, CommandsReachTheirHandlers)
{
    auto delegate = make();
    delegate->applicationDidFinishLaunching({});
    calls.clear();
    using C = CommandNotifications;
    AppState &state = delegate->appState();
    state.overlaySettings().overlayVisible = false;

    // The overlay itself forgets a dismissal (OverlayVisibility's settings show).
    center.post(C::openSettingsRequested);
    EXPECT_TRUE(state.overlaySettings().overlayVisible());
    EXPECT_TRUE(state.showSettingsPanel());

    center.post(C::reloadOverlay);
    EXPECT_FALSE(state.showSettingsPanel());
    center.post(C::snoozeOverlayRequested, {}, {{C::minutesKey, 10}});
    center.post(C::snoozeOverlayRequested, {}, {{C::minutesKey, QStringLiteral("ten")}});
    center.post(C::snoozeCounterRequested);
    center.post(C::practiceHubRequested, {}, {{C::exerciseKey, QStringLiteral("sushi")}});
    center.post(C::replayOnboarding);
    EXPECT_EQ(calls,
        (QStringList {QStringLiteral("summonOverlayForSettings"), QStringLiteral("reloadOverlay"),
            QStringLiteral("snoozeOverlay 10"), QStringLiteral("snoozeOverlay 30"),
            QStringLiteral("snoozeCounter 30"),
            QStringLiteral("openPracticeHub %1").arg(int(HubExercise::sushi)),
            QStringLiteral("showOnboarding")}));

    calls.clear();
    state.counterSettings().counterWindowEnabled = true;
    center.post(C::disableCounterRequested);
    EXPECT_FALSE(state.counterSettings().counterWindowEnabled());
    EXPECT_EQ(calls, QStringList {QStringLiteral("showCounterHiddenHint")});
    harness.clock.advance(0.3);
    EXPECT_EQ(harness.store.boolValue(QStringLiteral("counterWindowEnabled")), false);
}

TEST_F(Delegate, TheCounterItemBringsASnoozedCounterBack)
{
    auto delegate = make();
    delegate->applicationDidFinishLaunching({});
    AppState &state = delegate->appState();
    state.counterSettings().counterWindowEnabled = true;
    calls.clear();
    delegate->toggleCounterWindow();
    EXPECT_FALSE(state.counterSettings().counterWindowEnabled())
        << "without a snooze the item switches";
    delegate->toggleCounterWindow();
    EXPECT_TRUE(state.counterSettings().counterWindowEnabled());
    EXPECT_TRUE(calls.isEmpty());

    // Snoozed, whether still on or switched off meanwhile: the item ends the snooze, counter on.
    for (bool enabled : {true, false}) {
        state.counterSettings().counterWindowEnabled = enabled;
        state.counterSettings().counterSnoozedUntil = harness.clock.now() + 600;
        calls.clear();
        delegate->toggleCounterWindow();
        EXPECT_TRUE(state.counterSettings().counterWindowEnabled()) << enabled;
        EXPECT_EQ(calls, QStringList {QStringLiteral("cancelCounterSnooze")}) << enabled;
        state.counterSettings().counterSnoozedUntil = std::nullopt;
    }
}

TEST_F(Delegate, CheckForUpdatesAsksTheUpdaterThenRefreshesUnlessDevelopmentBuild)
{
    for (const bool dev : {false, true}) {
        http.requests.clear();
        auto delegate = make(dev);
        delegate->applicationDidFinishLaunching({});
        const std::size_t before = http.requests.size();
        center.post(CommandNotifications::checkForUpdatesRequested);
        // The updater's own check, then the shared status's unless this is a development build.
        EXPECT_EQ(http.requests.size() - before, dev ? 1u : 2u) << dev;
        EXPECT_EQ(status->state().kind(),
            dev ? UpdateStatus::State::Case::unknown : UpdateStatus::State::Case::checking)
            << dev;
        http.answer(before, FakeHttpClient::reply(200, "<rss><channel/></rss>"));
        EXPECT_EQ(presented, QStringList {QStringLiteral("Up to date")}) << dev;
        presented.clear();
    }
}

TEST_F(Delegate, CoachPreviewPlaysTheNamedCue)
{
    auto delegate = make();
    delegate->applicationDidFinishLaunching({});
    calls.clear();
    distributed.post(CoachPreviewRequest::notificationName, QStringLiteral("tip3"));
    distributed.post(CoachPreviewRequest::notificationName, QStringLiteral("unknown"));
    EXPECT_EQ(calls,
        (QStringList {QStringLiteral("coach knobs %1 2").arg(int(CoachPreviewRequest::Help::tip)),
            QStringLiteral("coach knobs %1 0").arg(int(CoachPreviewRequest::Help::variant))}));
}

TEST_F(Delegate, LaterLaunchBringsTheProgramForward)
{
    auto delegate = make();
    delegate->applicationDidFinishLaunching({});
    calls.clear();
    delegate->handleActivation({});
    delegate->handleActivation({QStringLiteral("--onboarding")});
    EXPECT_EQ(calls, (QStringList {QStringLiteral("reopen"), QStringLiteral("showOnboarding")}));
}

TEST_F(Delegate, QuitStopsTheNeighboursAndSavesEverySetting)
{
    auto delegate = make();
    delegate->applicationDidFinishLaunching({});
    delegate->appState().overlaySettings().overlayOpacity = 0.5;
    const Date now = harness.clock.now();
    delegate->appState().statistics.recordKeyPress(
        KeyEvent::make(0, QStringLiteral("a"), {}, now), now);
    calls.clear();
    harness.store.clearLog();
    delegate->applicationWillTerminate();
    EXPECT_TRUE(delegate->isTerminating());
    EXPECT_EQ(calls, QStringList {QStringLiteral("stopForQuit")});
    EXPECT_EQ(harness.store.doubleValue(QStringLiteral("overlayOpacity")), 0.5);
    EXPECT_EQ(harness.store.writtenKeysAmong(kSaveOrder), withoutSnoozes(kSaveOrder));
    // The all-day statistics are saved too, not only the settings.
    EXPECT_EQ(harness.store.integerValue(QStringLiteral("totalKeyPresses")), 1);
}

TEST_F(Delegate, LaunchOffersThePermissionPrimerOnlyPastTheTourWithAPermissionMissing)
{
    struct Case {
        bool tourDone;
        bool inputMonitoring;
        bool accessibility;
        bool primer;
    };
    for (const Case c : {Case {true, true, false, true}, Case {true, false, true, true},
             Case {true, true, true, false}, Case {false, false, false, false}}) {
        harness.store.setBool(QStringLiteral("hasCompletedOnboarding"), c.tourDone);
        harness.permissions.inputMonitoring = c.inputMonitoring;
        harness.permissions.accessibility = c.accessibility;
        calls.clear();
        auto delegate = make();
        delegate->applicationDidFinishLaunching({});
        harness.clock.advance(0.4);
        EXPECT_FALSE(calls.contains(QStringLiteral("showPermissionPrimer")));
        harness.clock.advance(0.2);
        EXPECT_EQ(calls.contains(QStringLiteral("showPermissionPrimer")), c.primer)
            << c.tourDone << c.inputMonitoring << c.accessibility;
    }
}

TEST_F(Delegate, ThePrimerWaitsForTheAccessibilityCheckToAnswer)
{
    // (what the check answers at last, whether the primer opens then)
    for (const bool granted : {true, false}) {
        SCOPED_TRACE(granted);
        harness.store.setBool(QStringLiteral("hasCompletedOnboarding"), true);
        harness.permissions.inputMonitoring = true;
        harness.permissions.accessibility = false;
        harness.permissions.answered = false;
        calls.clear();
        auto delegate = make();
        delegate->applicationDidFinishLaunching({});
        harness.clock.advance(1.5);
        EXPECT_FALSE(calls.contains(QStringLiteral("showPermissionPrimer")))
            << "no answer is not a missing permission";

        harness.permissions.accessibility = granted;
        harness.permissions.answered = true;
        harness.clock.advance(0.3);
        EXPECT_EQ(calls.contains(QStringLiteral("showPermissionPrimer")), !granted);
        EXPECT_EQ(delegate->appState().accessibilityGranted(), granted);
        harness.clock.advance(5);
        EXPECT_EQ(calls.count(QStringLiteral("showPermissionPrimer")), granted ? 0 : 1);
    }
}

TEST_F(Delegate, DisplayModeChangePlacesTheOverlayAgainAMomentLater)
{
    auto delegate = make();
    delegate->applicationDidFinishLaunching({});
    harness.clock.advance(1);
    EXPECT_FALSE(calls.contains(QStringLiteral("reapplyPlacement"))) << "not for the loaded mode";
    delegate->appState().overlaySettings().currentMode = DisplayMode::fingersOnly;
    delegate->appState().overlaySettings().currentMode = DisplayMode::fingersOnly;
    harness.clock.advance(0.3);
    EXPECT_FALSE(calls.contains(QStringLiteral("reapplyPlacement")));
    harness.clock.advance(0.1);
    EXPECT_EQ(calls.count(QStringLiteral("reapplyPlacement")), 1) << "an equal mode is no change";
}

TEST_F(Delegate, LosingTheFocusReturnsAnExerciseToTheChooser)
{
    auto delegate = make();
    delegate->applicationDidFinishLaunching({});
    delegate->appState().hubExercise = HubExercise::timed;
    delegate->applicationDidResignActive();
    EXPECT_EQ(delegate->appState().hubExercise(), HubExercise::chooser);
}
