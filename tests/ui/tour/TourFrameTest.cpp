// The tour frame's clock, sandbox set-up and navigation, on a virtual clock: every boundary
// falls on an exact tick of 100 ms.

#include "ui/tour/TourFrame.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/tour/TourSettings.h"
#include "platform/fake/FakePermissionRequests.h"
#include "unit/app/AppStateHarness.h"

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::testing;

namespace tour_frame_test {

using Page = OnboardingJourney::Page;

namespace {

struct Tour {
    explicit Tour(bool granted = true)
    {
        h.permissions.inputMonitoring = granted;
        h.permissions.accessibility = granted;
        state = h.launched();
        frame = std::make_unique<TourFrame>(TourFrame::Services {*state, h.services(), &requests,
            [this] { return active; }, [this] { return still; }, [this] { log << "back"; },
            [this](bool completed) { log << (completed ? "finish" : "leave"); }});
        frame->shown();
    }
    void goTo(Page page) { state->onboardingJourney.go(page); }
    // The key the sandbox shows lit after `ticks` more ticks.
    std::optional<QString> litAfter(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            frame->tick();
        const LiveKeyState &live = frame->preview().state().live;
        if (!live.showFeedback() || !live.lastKeyEvent())
            return std::nullopt;
        return live.lastKeyEvent()->characters.toUpper();
    }

    AppStateHarness h;
    FakePermissionRequests requests;
    std::unique_ptr<AppState> state;
    std::unique_ptr<TourFrame> frame;
    bool active = true;
    bool still = false;
    QStringList log;
};

} // namespace

TEST(TourFrame, PermissionSketchFramesChangeEveryTwoSeconds)
{
    Tour t(false);
    t.goTo(Page::permissions);
    // (tick count, frame): 0, 0, ..., 1 at 2 s, 2 at 4 s, 0 at 6 s; 4 frames in the other sequence.
    const std::pair<int, int> normal[] = {{1, 0}, {19, 0}, {20, 1}, {39, 1}, {40, 2}, {59, 2}, {60, 0}};
    int at = 0;
    for (const auto &[ticks, frame] : normal) {
        for (; at < ticks; ++at)
            t.frame->tick();
        EXPECT_EQ(t.frame->demo().permissionFrame, frame) << ticks;
    }
    t.frame->demo().missingApp = true;
    for (; at < 140; ++at)
        t.frame->tick();
    EXPECT_EQ(t.frame->demo().permissionFrame, 3); // 14 s: frame 7 of a loop of 4

    // Paused, or with the program in the background, the sketch stands still but the
    // permissions are still read on every tick.
    t.frame->demo().permissionPlaying = false;
    t.h.permissions.inputMonitoring = true;
    t.frame->tick();
    EXPECT_TRUE(t.state->inputMonitoringGranted());
    EXPECT_EQ(t.frame->demo().ticks, 140);
    t.frame->demo().permissionPlaying = true;
    t.active = false;
    t.h.permissions.accessibility = true;
    t.frame->tick();
    EXPECT_TRUE(t.state->accessibilityGranted());
    EXPECT_EQ(t.frame->demo().ticks, 140);
}

TEST(TourFrame, FingerZoneLessonWalksThroughTheFingersKeys)
{
    Tour t;
    t.frame->demo().finger = 1; // E, D, C
    t.goTo(Page::lessonZones);
    EXPECT_EQ(t.frame->demo().finger, 1); // kept across pages
    const std::pair<int, const char *> lit[] = {{6, nullptr}, {7, "E"}, {8, nullptr},
        {15, nullptr}, {16, "D"}, {23, "D"}, {24, nullptr}, {32, "C"}, {40, nullptr}, {48, "E"}};
    int at = 0;
    for (const auto &[ticks, key] : lit) {
        const auto shown = t.litAfter(ticks - at);
        at = ticks;
        EXPECT_EQ(shown, key ? std::optional<QString>(QString::fromUtf8(key)) : std::nullopt)
            << ticks;
    }
    EXPECT_EQ(t.frame->preview().state().onboardingSpotlightFingers(),
        std::set<Finger> {Finger::leftMiddle});
}

TEST(TourFrame, LittleFingerLessonBlinksP)
{
    Tour t;
    t.goTo(Page::lessonP);
    EXPECT_EQ(t.litAfter(1), "P");
    EXPECT_EQ(t.litAfter(7), "P"); // 0.8 s
    EXPECT_EQ(t.litAfter(1), std::nullopt); // 0.9 s
    EXPECT_EQ(t.litAfter(8), "P"); // 1.7 s
    EXPECT_EQ(t.litAfter(9), std::nullopt); // 2.6 s
}

TEST(TourFrame, ReducedMotionStopsTheDemosButNotThePauseClockOrThePermissionReads)
{
    Tour t(false);
    t.still = true;
    t.goTo(Page::lessonP);
    EXPECT_EQ(t.litAfter(5), std::nullopt);
    EXPECT_EQ(t.frame->demo().ticks, 0);

    t.goTo(Page::welcome);
    t.frame->tick();
    EXPECT_EQ(t.frame->demo().welcomeDemo.elapsedMs, 0);

    t.goTo(Page::pause);
    t.frame->demo().autoDemo = false;
    t.frame->tick();
    EXPECT_EQ(t.frame->demo().ticks, 1);

    t.goTo(Page::permissions);
    t.h.permissions.inputMonitoring = true;
    t.frame->tick();
    EXPECT_TRUE(t.state->inputMonitoringGranted());
}

TEST(TourFrame, TheClockRunsOnlyWhileThePageHasSomethingThatMoves)
{
    Tour t;
    EXPECT_TRUE(t.frame->isClockRunning()) << "the welcome demo plays";
    struct Case {
        Page page;
        bool moves;
    };
    const Case cases[] = {{Page::permissions, true}, {Page::gaze, false}, {Page::hands, false},
        {Page::lessonZones, true}, {Page::lessonBumps, false}, {Page::recommendation, false},
        {Page::style, false}, {Page::room, true}, {Page::pause, true}, {Page::done, false}};
    for (const Case &c : cases) {
        t.goTo(c.page);
        EXPECT_EQ(t.frame->isClockRunning(), c.moves) << int(c.page);
    }

    // A demo paused by its page's button stops the clock; playing again starts it.
    t.goTo(Page::lessonZones);
    t.frame->demo().demoPlaying = false;
    t.frame->changed().send();
    EXPECT_FALSE(t.frame->isClockRunning());
    t.frame->demo().demoPlaying = true;
    t.frame->changed().send();
    EXPECT_TRUE(t.frame->isClockRunning());
    // Reduced motion asked for meanwhile: the next tick is the last.
    t.still = true;
    t.frame->tick();
    EXPECT_FALSE(t.frame->isClockRunning());
    t.still = false;

    t.goTo(Page::welcome);
    EXPECT_TRUE(t.frame->isClockRunning());
    t.frame->hidden();
    EXPECT_FALSE(t.frame->isClockRunning()) << "a hidden tour ticks for nothing";
}

TEST(TourFrame, AnInactiveProgramStillPlaysTheWelcomeDemo)
{
    Tour t;
    t.active = false;
    t.frame->tick();
    t.frame->tick();
    EXPECT_EQ(t.frame->demo().welcomeDemo.elapsedMs, 200);
    t.goTo(Page::lessonP);
    t.frame->tick();
    EXPECT_EQ(t.frame->demo().ticks, 0);
}

TEST(TourFrame, WelcomeStylesSwitchTheSandboxEverySevenSeconds)
{
    Tour t;
    const AppState &s = t.frame->preview().state();
    EXPECT_EQ(s.keyboardLookSettings().keyboardColorMode(), KeyboardColorMode::colored);
    for (int i = 0; i < 69; ++i)
        t.frame->tick();
    EXPECT_EQ(s.keyboardLookSettings().keyboardColorMode(), KeyboardColorMode::colored);
    t.frame->tick(); // 7.0 s
    EXPECT_EQ(s.keyboardLookSettings().keyboardColorMode(), KeyboardColorMode::monotone);
    EXPECT_EQ(s.keyboardLookSettings().keyboardTheme(), KeyboardTheme::dark);
    EXPECT_EQ(s.keyboardLookSettings().keyboardLook(), KeyboardLook::raised3DTall);
    for (int i = 0; i < 70; ++i)
        t.frame->tick();
    EXPECT_EQ(s.keyboardLookSettings().keyboardColorMode(), KeyboardColorMode::cutePink);
    // The user's own settings are not touched.
    EXPECT_EQ(t.state->keyboardLookSettings().keyboardColorMode(), KeyboardColorMode::colored);
}

TEST(TourFrame, APageChangeResetsTheDemoAndRecordsThePage)
{
    Tour t;
    t.goTo(Page::lessonP);
    t.frame->typed(QStringLiteral("abc"), 0);
    t.frame->demo().missingApp = true;
    t.frame->tick();
    t.goTo(Page::lessonHome);
    EXPECT_EQ(t.frame->demo().ticks, 0);
    EXPECT_TRUE(t.frame->demo().autoDemo);
    EXPECT_TRUE(t.frame->demo().text.isEmpty());
    EXPECT_TRUE(t.frame->demo().missingApp);
    EXPECT_EQ(t.state->tourSettings().onboardingStep(), 7);
    EXPECT_EQ(t.h.store.object("onboardingStep").toInt(), 7);
    EXPECT_TRUE(t.frame->preview().state().onboardingHomeRowSpotlight());

    // The placement pages show the keyboard without hands, whatever the user chose.
    t.goTo(Page::room);
    EXPECT_FALSE(t.frame->preview().state().handsAndCoachSettings().showHandsOverlay());
    EXPECT_TRUE(t.state->handsAndCoachSettings().showHandsOverlay());
}

TEST(TourFrame, FocusingAPlacementFieldLeavesThePlayingExampleAlone)
{
    Tour t;
    t.goTo(Page::room);
    t.frame->focusChanged(1);
    EXPECT_TRUE(t.frame->demo().autoDemo);
    EXPECT_EQ(t.frame->demo().activeField, 0);
    t.frame->typed(QStringLiteral("h"), 0);
    EXPECT_FALSE(t.frame->demo().autoDemo);
    t.frame->focusChanged(1);
    EXPECT_EQ(t.frame->demo().activeField, 1);
    t.frame->focusChanged(std::nullopt);
    EXPECT_FALSE(t.frame->demo().writing);
}

TEST(TourFrame, TheTypingFieldTakesFocusShortlyAfterTheRecommendationShows)
{
    Tour t;
    std::vector<int> asked;
    const Subscription watch
        = t.frame->context().focusRequested.connect([&](int field) { asked.push_back(field); });
    t.goTo(Page::recommendation);
    t.h.clock.advance(0.11);
    EXPECT_TRUE(asked.empty());
    t.h.clock.advance(0.02);
    EXPECT_EQ(asked, std::vector<int> {0});

    // Leaving within 0.12 s gives no focus.
    t.goTo(Page::practice);
    t.goTo(Page::room);
    t.h.clock.advance(1);
    EXPECT_EQ(asked.size(), 1u);
}

TEST(TourFrame, ForwardBackRestartAndLeaving)
{
    Tour t(false);
    TourFrame &f = *t.frame;
    f.advance();
    EXPECT_EQ(f.page(), Page::permissions);
    EXPECT_TRUE(f.permissionMode());
    f.advance(); // no permissions: nothing happens
    EXPECT_EQ(f.page(), Page::permissions);

    f.requestPermission();
    t.h.clock.advance(0.7);
    EXPECT_EQ(t.requests.log,
        QStringList({"request inputMonitoring", "open Privacy_ListenEvent"}));
    EXPECT_EQ(t.log, QStringList {"back"});

    // Leaving early with a permission missing comes back to the permissions page.
    t.goTo(Page::style);
    f.leaveEarly();
    EXPECT_EQ(f.page(), Page::permissions);
    EXPECT_TRUE(t.log.size() == 1);

    t.h.permissions.inputMonitoring = t.h.permissions.accessibility = true;
    t.state->refreshPermissions();
    EXPECT_FALSE(f.permissionMode());
    f.advance();
    EXPECT_EQ(f.page(), Page::gaze);
    f.back();
    EXPECT_EQ(f.page(), Page::permissions);

    auto p = t.state->onboardingJourney.progress();
    p.editedSettings = {QStringLiteral("look")};
    t.state->onboardingJourney.progress = p;
    f.restart();
    EXPECT_EQ(f.page(), Page::welcome);
    EXPECT_EQ(t.state->onboardingJourney.progress().editedSettings, QSet<QString> {"look"});
    f.back(); // nothing before the first page
    EXPECT_EQ(f.page(), Page::welcome);

    t.goTo(Page::style);
    f.leaveEarly();
    EXPECT_EQ(t.log.last(), "leave");
    EXPECT_TRUE(t.state->onboardingJourney.progress().dismissed);
    EXPECT_FALSE(t.state->onboardingJourney.progress().completed);
    EXPECT_FALSE(t.state->tourSettings().hasCompletedOnboarding());
}

TEST(TourFrame, TheTourStepsBackOnlyForASettingsWindowThatOpened)
{
    // (desktop has a settings page, the tour window steps back)
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens);
        Tour t(false);
        t.requests.opens = opens;
        t.goTo(Page::permissions);
        t.frame->requestPermission();
        // The request alone raises nothing in front of the tour.
        t.h.clock.advance(0.5);
        EXPECT_TRUE(t.log.isEmpty());
        t.h.clock.advance(0.3);
        EXPECT_EQ(t.requests.log.size(), 2);
        EXPECT_EQ(t.log, opens ? QStringList {"back"} : QStringList {});
    }
}

TEST(TourFrame, LeavingTheLessonsAppliesTheRecommendationOnlyForward)
{
    Tour t;
    TourFrame &f = *t.frame;
    auto p = t.state->onboardingJourney.progress();
    p.gaze = QStringLiteral("rarely");
    p.hands = QStringLiteral("home");
    t.state->onboardingJourney.progress = p;
    t.state->handsAndCoachSettings().showHandsOverlay = true;
    t.goTo(Page::style);
    f.back();
    EXPECT_EQ(f.page(), Page::recommendation);
    EXPECT_TRUE(t.state->handsAndCoachSettings().showHandsOverlay());

    t.goTo(Page::lessonBumps);
    f.advance();
    EXPECT_EQ(f.page(), Page::recommendation);
    EXPECT_FALSE(t.state->handsAndCoachSettings().showHandsOverlay());
    EXPECT_TRUE(t.state->overlaySettings().autoHideWhenIdle());
    EXPECT_EQ(f.title(), "En rolig guide i bakgrunnen.");
}

TEST(TourFrame, FinishingOnTheLastPageCompletesTheTour)
{
    Tour t;
    t.goTo(Page::done);
    EXPECT_EQ(t.frame->nextTitle(), "Begynn å bruke Fingora");
    t.h.store.clearLog();
    t.frame->advance();
    EXPECT_TRUE(t.state->tourSettings().hasCompletedOnboarding());
    EXPECT_TRUE(t.h.store.object("hasCompletedOnboarding").toBool());
    EXPECT_TRUE(t.state->onboardingJourney.progress().completed);
    EXPECT_TRUE(t.state->onboardingJourney.progress().dismissed);
    EXPECT_EQ(t.log, QStringList {"finish"});
}

} // namespace tour_frame_test
