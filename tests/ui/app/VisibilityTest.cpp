// The overlay's visibility over a day, on the virtual clock: the idle hide and the key that
// brings the overlay back, the user's dismissal, excluded applications, clicks, the adaptive
// dimming and snoozes, with the panel's real fades over an in-memory window.

#include "model/app/CommandNotifications.h"
#include "model/overlay/AppStateOverlayLinks.h"
#include "model/overlay/OverlayCommands.h"
#include "model/overlay/OverlayDelegateState.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlaySettings.h"
#include "model/overlay/VisibilityPolicy.h"
#include "platform/fake/FakePointerMonitor.h"
#include "platform/fake/FakeSecureInputSources.h"
#include "support/FakeOverlayParts.h"
#include "support/FakeOverlaySurface.h"
#include "unit/app/AppStateHarness.h"
#include "unit/overlay/FakeFieldTracker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

using namespace fingora;
using Target = ClickVisibility::Target;

namespace {

const RunningApplication files {101, QStringLiteral("org.gnome.Nautilus"), QStringLiteral("Files")};
const RunningApplication editor {102, QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor")};
const RunningApplication ownApp {4242, QStringLiteral("fingora"), QStringLiteral("Fingora")};

class Visibility : public ::testing::Test {
protected:
    Visibility()
    {
        h.permissions.inputMonitoring = true;
        h.permissions.accessibility = true;
        state = h.launched();
        state->refreshPermissions();
        state->overlaySettings().excludedApps
            = {ExcludedApp {QStringLiteral("org.gnome.nautilus"), "Files"}};
        links.emplace(overlayStateLinks(*state));
        panel = std::make_unique<OverlayPanel>(surface, *links, h.clock, &pointer);
        panel->setActiveFieldTracker(tracker);
        panel->makeKeyAndOrderFront();
        overlay.panel = panel.get();
        front.front = editor;

        desktop.screenHeight = surface.screenHeight;
        desktop.ownPid = 4242;
        desktop.confirmAnswer = true;
        policy = std::make_unique<VisibilityPolicy>(
            *state, overlay, h.clock, *tracker, clicks, desktop);
        commands = std::make_unique<OverlayCommands>(
            *state, overlay, h.clock, *policy, keyLight, clicks, menu);

        policy->setupAutoHide();
        policy->setupAppExclusion(front, center);
        h.clock.advance(1);
        tracker->calls.clear();
    }

    // One key through the router's steps that concern the overlay.
    void press(std::uint16_t code, const QString &text, KeyModifiers modifiers = {})
    {
        ++generation;
        const KeyEvent event = KeyEvent::make(code, text, modifiers, h.clock.now());
        policy->noteFlowForAdaptiveVisibility(event);
        policy->noteTypingActivityForAutoHide(event);
    }
    void letter() { press(0, QStringLiteral("a")); }
    void backspace() { press(51, QStringLiteral("\b")); }

    // A click at an AX point, classified as `target`, decided in full.
    void click(QPointF at, Target target)
    {
        clickOnly(at, target);
        settleClicks();
    }
    void clickOnly(QPointF at, Target target)
    {
        hit = int(target);
        policy->handleClickForAutoHide(MouseClickSnapshot {at, std::nullopt});
    }
    void settleClicks()
    {
        h.clock.advance(VisibilityPolicy::clickClassificationDelay);
        policy->flushClickQueue();
        h.clock.runPending();
    }

    // Shown and settled, or hidden: after the fades have run.
    bool shown()
    {
        h.clock.advance(1);
        return surface.isVisible();
    }

    fingora::testing::AppStateHarness h;
    std::unique_ptr<AppState> state;
    // Made once the state is launched.
    std::optional<OverlayStateLinks> links;
    FakeOverlaySurface surface {h.clock};
    FakePointerMonitor pointer;
    std::shared_ptr<FakeFieldTracker> tracker = std::make_shared<FakeFieldTracker>();
    std::unique_ptr<OverlayPanel> panel;
    OverlayDelegateState overlay;
    fingora::testing::FakeVisibilityDesktop desktop;
    fingora::testing::FakeClickGeneration clicks;
    fingora::testing::RecordingKeyLight keyLight;
    fingora::testing::RecordingTrayMenu menu;
    bool &isAutoHidden = overlay.isAutoHidden;
    bool &dismissed = overlay.dismissedByUser;
    bool &programActive = desktop.active;
    QRectF &ownWindow = desktop.ownWindow;
    std::uint64_t &generation = clicks.generation;
    std::atomic<int> &hit = desktop.hit;
    QStringList &asked = desktop.asked;
    bool &confirmAnswer = desktop.confirmAnswer;
    FakeFrontApplication front;
    NotificationCenter center;
    std::unique_ptr<VisibilityPolicy> policy;
    std::unique_ptr<OverlayCommands> commands;
};

// A point on the screen well away from the overlay (AX) and one inside it.
const QPointF away(50, 50);
const QPointF onOverlay(500, 450);

} // namespace

TEST_F(Visibility, IdleHideDismissalAndExclusionLeaveAndReturnAsTheirOwnRulesSay)
{
    state->overlaySettings().autoHideWhenIdle = true;
    state->overlaySettings().showOnFieldClick = true;
    letter();
    h.clock.advance(3.9);
    EXPECT_TRUE(surface.isVisible());
    EXPECT_FALSE(shown()) << "idle for the delay: hidden";
    EXPECT_TRUE(isAutoHidden);
    EXPECT_FALSE(dismissed);

    backspace();
    EXPECT_FALSE(shown()) << "only a key that types text brings it back";
    letter();
    EXPECT_TRUE(shown());
    EXPECT_FALSE(isAutoHidden);

    // Escape: a dismissal by the user, with its hint for the length of the fade.
    commands->hideOverlayWithFade(true);
    EXPECT_TRUE(state->showEscapeHint());
    EXPECT_FALSE(shown());
    EXPECT_FALSE(state->showEscapeHint());
    EXPECT_TRUE(dismissed);
    click(away, Target::editable);
    EXPECT_FALSE(shown()) << "a field click does not undo the user's dismissal";
    letter();
    EXPECT_TRUE(shown()) << "typing does";
    EXPECT_FALSE(dismissed);

    // An excluded application in front hides it; typing there changes nothing; leaving it
    // brings the overlay back.
    front.activate(files);
    EXPECT_TRUE(overlay.hiddenByExcludedApp);
    EXPECT_FALSE(shown());
    letter();
    EXPECT_FALSE(shown());
    front.activate(editor);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(overlay.hiddenByExcludedApp);

    // Hidden for another reason first: leaving the excluded application does not bring it back.
    h.clock.advance(5);
    EXPECT_FALSE(shown());
    front.activate(files);
    front.activate(editor);
    EXPECT_FALSE(shown());
    letter();
    EXPECT_TRUE(shown());
}

TEST_F(Visibility, IdleHideWaitsWhileSomethingHoldsTheOverlayUp)
{
    struct Case {
        const char *what;
        std::function<void(bool)> hold;
        bool countsAgainFromRelease;
    };
    const Case cases[] = {
        {"modifier held",
            [this](bool on) {
                state->live.activeModifiers
                    = on ? ActiveModifiers {ActiveModifiers::shift} : ActiveModifiers {};
            },
            true},
        {"pointer over the overlay", [this](bool on) { pointer.moveTo(on ? onOverlay : away); },
            true},
        {"overlay dragged", [this](bool on) { state->isDraggingOverlay = on; }, true},
        {"quick picker open", [this](bool on) { state->hoverPickerOpen = on; }, false},
        {"own window active", [this](bool on) { programActive = on; }, false},
        {"settings panel shown", [this](bool on) { state->showSettingsPanel = on; }, false},
        {"edit mode", [this](bool on) { state->editMode = on; }, false},
        {"practice hub open", [this](bool on) { state->hubOpen = on; }, false},
    };
    state->overlaySettings().autoHideWhenIdle = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        letter();
        h.clock.advance(1);
        c.hold(true);
        h.clock.advance(6);
        EXPECT_TRUE(surface.isVisible());
        c.hold(false);
        h.clock.runPending();
        if (c.countsAgainFromRelease) {
            h.clock.advance(3.9);
            EXPECT_TRUE(surface.isVisible());
            EXPECT_FALSE(shown());
            letter();
            ASSERT_TRUE(shown());
        } else {
            h.clock.advance(10);
            EXPECT_TRUE(surface.isVisible()) << "until the next key";
        }
    }
}

TEST_F(Visibility, TypingDuringTheIdleFadeKeepsThePanel)
{
    state->overlaySettings().autoHideWhenIdle = true;
    letter();
    h.clock.advance(4.3);
    EXPECT_TRUE(panel->isFadingOut());
    letter();
    h.clock.advance(2);
    EXPECT_TRUE(surface.isVisible());
    EXPECT_EQ(surface.orderOuts, 0);
    EXPECT_DOUBLE_EQ(surface.alpha(), 1.0);
}

TEST_F(Visibility, WithoutPermissionsOrInSpecialModesTypingNeitherArmsNorShows)
{
    h.permissions.accessibility = false;
    state->refreshPermissions();
    state->overlaySettings().autoHideWhenIdle = true;
    letter();
    h.clock.advance(10);
    EXPECT_TRUE(surface.isVisible()) << "a missing permission keeps auto-hide from arming";
    h.permissions.accessibility = true;
    state->refreshPermissions();

    commands->snoozeOverlay(10);
    EXPECT_FALSE(shown());
    letter();
    EXPECT_FALSE(shown()) << "snoozed";
    commands->cancelSnooze();
    EXPECT_FALSE(shown()) << "cancelling leaves it hidden until the next key";
    letter();
    EXPECT_TRUE(shown()) << "the next key brings it back";
    state->overlaySettings().autoHideWhenIdle = false;
    EXPECT_TRUE(shown());
    state->overlaySettings().autoHideWhenIdle = true;
    h.clock.advance(4);
    EXPECT_FALSE(shown()) << "turning it on arms the idle hide";
    state->overlaySettings().autoHideWhenIdle = false;
    EXPECT_TRUE(shown()) << "turning it off shows an auto-hidden overlay at once";
}

TEST_F(Visibility, OnlyTheLatestOfTwoQuickClicksIsDecided)
{
    state->overlaySettings().autoHideWhenIdle = true;
    clickOnly(away, Target::outside);
    h.clock.advance(0.05);
    ownWindow = QRectF(0, 0, 90, 90);
    clickOnly(QPointF(50, 850), Target::outside); // NS (50, 50): our own window
    settleClicks();
    EXPECT_TRUE(shown()) << "the first click, outside, was voided by the second";
    EXPECT_EQ(tracker->calls,
        (QStringList {"pauseRoom", "pauseRoom", QStringLiteral("finishRoom:%1:0:0").arg(int(Target::overlay))}));

    // A key voids a click still being classified.
    ownWindow = QRectF();
    clickOnly(away, Target::outside);
    letter();
    settleClicks();
    EXPECT_TRUE(shown());
}

TEST_F(Visibility, ClicksShowAndHideByWhatTheyHit)
{
    struct Case {
        const char *what;
        bool showOnFieldClick;
        bool outsideClicks;
        int hiddenBy; // 0 shown, 1 idle, 2 Escape
        QPointF at;
        Target target;
        bool shownAfter;
    };
    const Case cases[] = {
        {"outside", false, true, 0, away, Target::outside, false},
        {"outside, setting off", false, false, 0, away, Target::outside, true},
        {"no answer, away", false, true, 0, away, Target::unavailable, false},
        {"no answer, on the overlay", false, true, 0, onOverlay, Target::unavailable, true},
        {"own window", false, true, 0, away, Target::overlay, true},
        {"field, idle-hidden", true, true, 1, away, Target::editable, true},
        {"field, idle-hidden, setting off", false, true, 1, away, Target::editable, false},
        {"field after Escape", true, true, 2, away, Target::editable, false},
        {"field while shown", true, true, 0, away, Target::editable, true},
    };
    state->overlaySettings().autoHideWhenIdle = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        letter();
        ASSERT_TRUE(shown());
        state->overlaySettings().showOnFieldClick = c.showOnFieldClick;
        state->overlaySettings().autoHideOnClickOutside = c.outsideClicks;
        if (c.hiddenBy == 1)
            h.clock.advance(5);
        if (c.hiddenBy == 2)
            commands->hideOverlayWithFade(true);
        click(c.at, c.target);
        EXPECT_EQ(shown(), c.shownAfter);
    }

    // A snooze makes clicks do nothing at all.
    letter();
    commands->snoozeOverlay(1);
    tracker->calls.clear();
    click(away, Target::editable);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(tracker->calls.contains("pauseRoom")) << tracker->calls.join(' ').toStdString();
}

TEST_F(Visibility, TheFieldClickBannerIsEarnedOncePerSummonWithinTwelveSeconds)
{
    state->overlaySettings().showOnFieldClick = true;
    for (const double wait : {11.9, 12.05}) {
        SCOPED_TRACE(wait);
        state->overlaySettings().autoHideWhenIdle = true;
        h.clock.advance(5);
        ASSERT_FALSE(shown());
        click(away, Target::editable);
        ASSERT_TRUE(surface.isVisible());
        state->overlaySettings().autoHideWhenIdle = false; // no idle hide while the pointer comes
        h.clock.advance(wait);
        pointer.moveTo(onOverlay);
        EXPECT_EQ(state->fieldClickBannerVisible(), wait < 12.0);
        h.clock.advance(7);
        EXPECT_FALSE(state->fieldClickBannerVisible()) << "for 7 s";
        pointer.moveTo(away);
        pointer.moveTo(onOverlay);
        EXPECT_FALSE(state->fieldClickBannerVisible()) << "once per summon";
        pointer.moveTo(away);
    }
}

TEST_F(Visibility, AdaptiveFadeDimsWhileTypingFluentlyAndLiftsOnAPause)
{
    state->overlaySettings().adaptiveVisibility = true;
    state->overlaySettings().adaptiveFadeMode = 1;
    state->overlaySettings().adaptiveFadeDelay = 1.0;
    // A run of keys 0.3 s apart; the first key after a break starts nothing.
    auto run = [&](int keys) {
        letter();
        for (int i = 0; i < keys; ++i) {
            h.clock.advance(0.3);
            letter();
        }
    };
    run(4);
    EXPECT_FALSE(overlay.flowDimmed) << "fluent for 0.9 s";
    h.clock.advance(0.3);
    letter();
    EXPECT_TRUE(overlay.flowDimmed) << "the key at the delay dims";
    EXPECT_DOUBLE_EQ(panel->visibleAlpha(), state->overlaySettings().adaptiveMinOpacity());
    h.clock.advance(0.4);
    EXPECT_FALSE(overlay.flowDimmed) << "a pause of 0.4 s lifts it";
    EXPECT_DOUBLE_EQ(panel->visibleAlpha(), 1.0);

    // Shift for a capital lifts the dimming without ending the run; the next letter dims
    // again at once, unless more than 0.6 s went by.
    struct Case {
        double gap;
        bool dims;
    };
    for (const Case c : {Case {0.5, true}, Case {0.61, false}}) {
        SCOPED_TRACE(c.gap);
        h.clock.advance(2);
        run(5);
        ASSERT_TRUE(overlay.flowDimmed);
        h.clock.advance(0.2);
        state->live.activeModifiers = ActiveModifiers {ActiveModifiers::shift};
        EXPECT_FALSE(overlay.flowDimmed);
        h.clock.advance(c.gap - 0.2);
        state->live.activeModifiers = ActiveModifiers {};
        letter();
        EXPECT_EQ(overlay.flowDimmed, c.dims);
    }
    backspace();
    EXPECT_FALSE(overlay.flowDimmed) << "Backspace ends the run";

    // Idle mode: dim after the delay (never under 0.15 s), until the next key or modifier.
    state->overlaySettings().adaptiveFadeMode = 0;
    state->overlaySettings().adaptiveFadeDelay = 0;
    letter();
    h.clock.advance(0.14);
    EXPECT_FALSE(overlay.flowDimmed);
    h.clock.advance(0.02);
    EXPECT_TRUE(overlay.flowDimmed);
    state->live.activeModifiers = ActiveModifiers {ActiveModifiers::shift};
    EXPECT_FALSE(overlay.flowDimmed);
    h.clock.advance(1);
    EXPECT_FALSE(overlay.flowDimmed) << "no dim while a modifier is held";
    state->live.activeModifiers = ActiveModifiers {};
    h.clock.advance(0.2);
    EXPECT_TRUE(overlay.flowDimmed) << "the release arms it again";

    // Never while hovered: the key undims.
    pointer.moveTo(onOverlay);
    letter();
    h.clock.advance(2);
    EXPECT_FALSE(overlay.flowDimmed);
}

TEST_F(Visibility, ASummonInsideAnExcludedApplicationHoldsWhileItStaysInFront)
{
    front.activate(files);
    ASSERT_FALSE(shown());
    commands->performToggleOverlay(false);
    EXPECT_TRUE(shown());
    ASSERT_TRUE(state->excludedAppBanner());
    EXPECT_EQ(state->excludedAppBanner()->appId, QStringLiteral("org.gnome.nautilus"));
    letter();
    EXPECT_TRUE(shown()) << "the override holds while the application is in front";
    h.clock.advance(8);
    EXPECT_FALSE(state->excludedAppBanner()) << "the banner goes after 8 s";
    front.activate(editor);
    front.activate(files);
    EXPECT_FALSE(shown()) << "coming back hides it again";

    // Removing the banner's application from the list removes the banner at once.
    commands->performToggleOverlay(false);
    ASSERT_TRUE(state->excludedAppBanner());
    state->overlaySettings().excludedApps = QList<ExcludedApp> {};
    h.clock.runPending();
    EXPECT_FALSE(state->excludedAppBanner());
}

TEST_F(Visibility, ExcludingTheFrontApplicationAsksFirst)
{
    const RunningApplication mixedCase {103, QStringLiteral("Org.Gnome.Calculator"), QString()};
    front.activate(mixedCase);
    confirmAnswer = false;
    policy->confirmAppExclusion(mixedCase);
    EXPECT_EQ(asked, QStringList {"org.gnome.calculator"}) << "named by its id without a name";
    EXPECT_TRUE(shown()) << "refused: nothing changes";

    confirmAnswer = true;
    center.post(CommandNotifications::excludeFrontAppRequested, QVariant::fromValue(mixedCase));
    h.clock.runPending();
    ASSERT_EQ(state->overlaySettings().excludedApps().size(), 2);
    EXPECT_EQ(state->overlaySettings().excludedApps().last().appId,
        QStringLiteral("org.gnome.calculator"));
    EXPECT_FALSE(shown()) << "hidden in it at once";

    // Nothing to ask for this program, an application without an id, or one already listed.
    asked.clear();
    for (const RunningApplication &app : {ownApp, RunningApplication {104, QString(), "X"}, files,
             RunningApplication {105, QStringLiteral("ORG.GNOME.NAUTILUS"), "Files"}})
        policy->confirmAppExclusion(app);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(state->overlaySettings().excludedApps().size(), 2);
}

TEST_F(Visibility, ThisProgramComingToTheFrontChangesNothing)
{
    front.activate(files);
    ASSERT_FALSE(shown());
    front.activate(ownApp);
    EXPECT_FALSE(shown());
    EXPECT_EQ(policy->lastNonOwnFrontAppId(), QStringLiteral("org.gnome.nautilus"));
    // The user's summon from our own window (the settings) overrides the application behind.
    commands->performToggleOverlay(false);
    EXPECT_TRUE(shown());
    EXPECT_EQ(overlay.excludedAppOverrideId, QStringLiteral("org.gnome.nautilus"));
}

TEST_F(Visibility, ASnoozeEndingInAnExcludedApplicationWaitsUntilItIsLeft)
{
    commands->snoozeOverlay(1);
    EXPECT_TRUE(dismissed);
    front.activate(files);
    h.clock.advance(61);
    EXPECT_FALSE(state->overlaySettings().snoozedUntil());
    EXPECT_FALSE(dismissed);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(overlay.hiddenByExcludedApp);
    front.activate(editor);
    EXPECT_TRUE(shown());
}

TEST_F(Visibility, ToggleHidesAndShowsAndNeverEndsASnooze)
{
    commands->performToggleOverlay(false);
    EXPECT_FALSE(state->overlaySettings().overlayVisible());
    EXPECT_FALSE(surface.isVisible()) << "from the menu: at once";
    commands->performToggleOverlay(false);
    EXPECT_TRUE(shown());

    commands->snoozeOverlay(10);
    EXPECT_FALSE(shown());
    commands->performToggleOverlay(true);
    EXPECT_TRUE(shown()) << "the toggle shows a snoozed overlay";
    EXPECT_TRUE(state->isSnoozed());
    commands->performToggleOverlay(true);
    h.clock.advance(0.44);
    EXPECT_TRUE(surface.isVisible()) << "from the chord the keys light first";
    EXPECT_FALSE(shown());
}

// Return hides the overlay as the idle hide does, quickly, not as the user's dismissal: the next
// typed letter brings it back.
TEST_F(Visibility, ReturnHidesLikeTheIdleHideAndTypingBringsItBack)
{
    state->overlaySettings().autoHideWhenIdle = true;
    letter(); // arms the idle hide
    commands->hideForReturn();
    EXPECT_TRUE(isAutoHidden);
    EXPECT_FALSE(dismissed);
    h.clock.advance(OverlayCommands::returnFadeOut + 0.01);
    EXPECT_FALSE(surface.isVisible()) << "gone after the quick fade";
    letter();
    EXPECT_TRUE(shown());
    EXPECT_FALSE(isAutoHidden);
}

// The settings command shows the overlay (its switch turned on by the caller) however the user
// or the idle hide put it away.
TEST_F(Visibility, TheSettingsCommandForgetsTheDismissalAndTheIdleHide)
{
    state->overlaySettings().autoHideWhenIdle = true;
    commands->hideOverlayWithFade(false);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(dismissed);
    commands->showForSettings();
    EXPECT_TRUE(shown());
    EXPECT_FALSE(dismissed);
    EXPECT_FALSE(isAutoHidden);

    letter(); // arms the idle hide
    commands->showForSettings();
    h.clock.advance(10);
    EXPECT_TRUE(surface.isVisible()) << "the pending idle hide is gone";
}

TEST_F(Visibility, CancellingASnoozeLeavesTheOverlayWhereItStands)
{
    struct Case {
        const char *name;
        bool toggledOnDuringSnooze;
        bool shownAfterCancel;
        bool shownAfterIdle;
    };
    const Case cases[] = {
        // From the tray: hidden until the next key that types text.
        {"cancelled while hidden", false, false, false},
        // From the overlay's pill, which the toggle brought up: auto-hide arms again.
        {"cancelled while shown", true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        state->overlaySettings().autoHideWhenIdle = true;
        letter();
        ASSERT_TRUE(shown());
        commands->snoozeOverlay(10);
        ASSERT_FALSE(shown());
        if (c.toggledOnDuringSnooze) {
            commands->performToggleOverlay(false);
            ASSERT_TRUE(shown());
        }
        commands->cancelSnooze();
        EXPECT_FALSE(state->isSnoozed());
        EXPECT_EQ(shown(), c.shownAfterCancel);
        h.clock.advance(10);
        EXPECT_EQ(shown(), c.shownAfterIdle);
        letter();
        EXPECT_TRUE(shown()) << "the next key brings it back";
        state->overlaySettings().autoHideWhenIdle = false;
    }
}

TEST_F(Visibility, TheSpotlightDodgeMovesToTheBottomCentreAndBack)
{
    const QPointF origin = surface.frame().topLeft();
    commands->handleSpotlightDodge();
    h.clock.advance(1);
    // The visible frame is 1440 wide from 0: centred and resting on its bottom.
    EXPECT_EQ(surface.frame().topLeft(), QPointF(720 - 350, 0));
    commands->handleSpotlightDodge();
    commands->restoreFromSpotlightDodge();
    h.clock.advance(1);
    EXPECT_EQ(surface.frame().topLeft(), origin) << "the first saved origin";
    EXPECT_EQ(state->overlaySettings().overlayPosition, origin) << "never remembered as the user's";
}

TEST(VisibilitySnoozeEnd, UntilTomorrowEndsAtTheNextLocalMidnightAcrossClockChanges)
{
    struct Case {
        const char *zone;
        double now;
        double seconds;
    };
    const Case cases[] = {
        {"Europe/Oslo", 1774738740, 60}, // 23:59 the night before summer time: one minute
        {"Europe/Oslo", 1774778400, 12 * 3600.0}, // noon on the 23-hour day
        {"Europe/Oslo", 1792882800, 24 * 3600.0}, // 01:00 on the 25-hour day
        {"America/Santiago", 1788663600, 3600}, // midnight is skipped: the day starts at 01:00
    };
    for (const Case &c : cases) {
        const Date end = OverlayCommands::snoozeEnd(
            Date::fromSecondsSince1970(c.now), -1, QTimeZone(QByteArray(c.zone)));
        EXPECT_DOUBLE_EQ(end.secondsSince1970 - c.now, c.seconds) << c.zone << " " << c.now;
    }
    EXPECT_DOUBLE_EQ(
        OverlayCommands::snoozeEnd(Date::fromSecondsSince1970(1000), 10).secondsSince1970, 1600);
}

TEST(VisibilitySnoozeAtLaunch, AStoredSnoozeHidesUntilItsEndAndAPastOneArmsNothing)
{
    struct Case {
        double secondsFromNow;
        bool hiddenAtLaunch;
    };
    const Case cases[] = {{-60, false}, {120, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.secondsFromNow);
        const Date start = Date::fromSecondsSince1970(1767225600.0);
        fingora::testing::AppStateHarness h({{QStringLiteral("snoozedUntil"),
            (start + c.secondsFromNow).timeIntervalSinceReferenceDate()}});
        auto state = h.launched();
        const OverlayStateLinks links = overlayStateLinks(*state);
        FakeOverlaySurface surface(h.clock);
        OverlayPanel panel(surface, links, h.clock);
        panel.makeKeyAndOrderFront();
        OverlayDelegateState overlay;
        overlay.panel = &panel;
        bool &isAutoHidden = overlay.isAutoHidden;
        FakeFieldTracker tracker;
        fingora::testing::FakeVisibilityDesktop desktop;
        fingora::testing::FakeClickGeneration clicks;
        fingora::testing::RecordingKeyLight keyLight;
        fingora::testing::RecordingTrayMenu menu;
        VisibilityPolicy policy(*state, overlay, h.clock, tracker, clicks, desktop);
        OverlayCommands commands(*state, overlay, h.clock, policy, keyLight, clicks, menu);
        commands.restoreSnoozes();
        EXPECT_EQ(surface.isVisible(), !c.hiddenAtLaunch);
        EXPECT_EQ(isAutoHidden, c.hiddenAtLaunch);
        EXPECT_EQ(state->isSnoozed(), c.hiddenAtLaunch) << "no cancel entry for a past end";
        EXPECT_EQ(surface.orderOuts, c.hiddenAtLaunch ? 1 : 0) << "out at once, without a fade";
        h.clock.advance(200);
        EXPECT_TRUE(surface.isVisible()) << "back at its end, or never gone";
        EXPECT_FALSE(isAutoHidden);
        EXPECT_TRUE(surface.alphaTargets.size() == (c.hiddenAtLaunch ? 1u : 0u))
            << "only a running snooze fades back in";
    }
}
