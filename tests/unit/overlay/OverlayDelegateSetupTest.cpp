#include "model/overlay/OverlayDelegateSetup.h"
#include "FakeFieldTracker.h"
#include "runtime/VirtualScheduler.h"
#include "model/hub/PracticeHub.h"
#include "model/overlay/OverlayDelegateState.h"
#include "model/overlay/OverlayPanel.h"
#include "model/placement/FieldPlacement.h"
#include "support/FakeOverlaySurface.h"
#include "support/OverlayStateFixture.h"
#include "support/QuietSetupNeighbours.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

// The set-up's neighbours, each recording what it is asked: the field tracker's maker, the
// visibility policy, the practice hub and the screen dimmer.
class OverlayDelegateSetupTest : public ::testing::Test,
                                 public FieldPlacement::Factory,
                                 public OverlayDelegateSetup::Visibility {
protected:
    struct Hub : PracticeHub {
        explicit Hub(OverlayDelegateSetupTest &test)
            : t(test)
        { }
        void open(HubExercise) override { }
        void showChooser() override { }
        void hide() override { t.log << "hubHide"; }
        void dock(const QRectF &frame, std::optional<QRectF> visible,
            const PracticeUnit::HubPlace &place) override
        {
            t.log << "dock";
            t.dockedAbove = frame;
            t.hubFrame = PracticeUnit::hubFrame(frame, place, 560, visible);
        }
        double neededHeight() const override { return t.hubNeed; }
        std::optional<QRectF> panelFrame() const override { return t.hubFrame; }
        OverlayDelegateSetupTest &t;
    };
    struct Dimmer : OverlayDelegateSetup::Dimmer {
        explicit Dimmer(OverlayDelegateSetupTest &test)
            : t(test)
        { }
        void show(std::function<void()> onExit) override
        {
            t.dimmerOnClose = std::move(onExit);
            t.log << "dimmerShow";
            t.dimmerWindow = true;
        }
        void update() override { t.log << "dimmerUpdate"; }
        bool isMade() const override { return t.dimmerWindow; }
        void hide() override { t.log << "dimmerHide"; }
        OverlayDelegateSetupTest &t;
    };

    void launch()
    {
        panel = std::make_unique<OverlayPanel>(surface, state.links(), scheduler);
        panel->observeAppState();
        setup = std::make_unique<OverlayDelegateSetup>(state.links(), delegate, placement, *this,
            hub, dimmer, ApplicationActivation {&becameActive, &resignedActive}, scheduler);
        tourFollows = setup->tourWindowMustFollow.connect([this] { log << "positionTour"; });
        setup->setupOverlayWindow(*panel);
    }

    std::shared_ptr<OverlayFieldTracker> makeTracker(OverlayPanel &) override { return tracker; }
    void scheduleAutoHide() override { log << "scheduleAutoHide"; }
    void previewCompactScale(double s) override { log << QStringLiteral("preview:%1").arg(s); }

    // Launches and lets the launch's own deliveries run, then forgets them.
    void launchAndSettle()
    {
        launch();
        scheduler.runPending();
        log.clear();
        tracker->calls.clear();
    }

    VirtualScheduler scheduler;
    OverlayStateFixture state;
    FakeOverlaySurface surface {scheduler};
    OverlayDelegateState delegate;
    std::shared_ptr<FakeFieldTracker> tracker = std::make_shared<FakeFieldTracker>();
    FieldPlacement placement {this};
    Hub hub {*this};
    Dimmer dimmer {*this};
    Subscription tourFollows;
    Signal<> becameActive;
    Signal<> resignedActive;
    std::unique_ptr<OverlayPanel> panel;
    std::unique_ptr<OverlayDelegateSetup> setup;
    QStringList log;
    std::optional<QRectF> dockedAbove;
    std::optional<QRectF> hubFrame;
    double hubNeed = 576;
    std::function<void()> dimmerOnClose;
    bool dimmerWindow = false;
    bool &isAutoHidden = delegate.isAutoHidden;
};

} // namespace

TEST_F(OverlayDelegateSetupTest, LaunchShowsThePanelAndStartsTheTracker)
{
    state.autoHideWhenIdle = true;
    launch();
    EXPECT_TRUE(surface.isVisible());
    EXPECT_EQ(tracker->calls, QStringList {"start"});
    scheduler.runPending();
    // Row 2 delivers the launch value once more (start is idempotent); rows 7 and 8 act once.
    EXPECT_EQ(tracker->calls, (QStringList {"start", "start"}));
    EXPECT_TRUE(log.contains("scheduleAutoHide"));
    // Row 4 does not fire at launch; the closed hub has no dimmer to hide.
    EXPECT_EQ(tracker->count("applySettingChange"), 0);
    EXPECT_FALSE(log.contains("dimmerHide"));
}

TEST_F(OverlayDelegateSetupTest, FollowSwitchStopsAndStartsOnSeparateTurns)
{
    launchAndSettle();
    state.followActiveTextField = false;
    state.followActiveTextField = true;
    EXPECT_TRUE(tracker->calls.isEmpty());
    scheduler.runPending();
    EXPECT_EQ(tracker->calls, (QStringList {"stop", "start"}));
}

TEST_F(OverlayDelegateSetupTest, PlacementSettingsReplaceInOrder)
{
    launchAndSettle();
    auto marker = state.compactLevel.subscribe([this](const qint64 &level) {
        tracker->calls << QStringLiteral("compactLevel:%1").arg(level);
    });

    // The same value still re-evaluates once.
    state.dodgeCaret = false;
    scheduler.runPending();
    EXPECT_EQ(tracker->calls, (QStringList {"compactLevel:0", "applySettingChange"}));

    tracker->calls.clear();
    state.makeRoomInApp = false;
    scheduler.runPending();
    EXPECT_EQ(
        tracker->calls, (QStringList {"restoreAllRoom:0", "compactLevel:0", "applySettingChange"}));

    tracker->calls.clear();
    state.makeRoomInApp = true;
    state.compactUnderPressure = true;
    scheduler.runPending();
    tracker->calls.clear();
    state.compactLevel = 2;
    state.compactScale = 0.8;
    tracker->calls.clear();
    state.compactUnderPressure = false;
    scheduler.runPending();
    EXPECT_EQ(tracker->calls, (QStringList {"compactLevel:0", "applySettingChange"}));
    EXPECT_DOUBLE_EQ(state.compactScale.get(), 1.0);
}

// The key statistics take the keyboard's place with the size of their own: once the panel has
// it, the tracker places them clear of the field as it placed the keyboard. Beside the open
// settings they step aside for the keyboard, and the settings place that.
TEST_F(OverlayDelegateSetupTest, TheKeyStatisticsArePlacedForTheFieldOnceThePanelHasTheirSize)
{
    launchAndSettle();
    const auto resized = [this] {
        scheduler.runPending();
        panel->didResize.send();
        return tracker->count("keyboardShapeChanged");
    };
    struct Step {
        const char *name;
        std::function<void()> change;
        int placed;
    };
    const Step steps[] = {
        {"the statistics in the keyboard's place",
            [this] { state.currentMode = DisplayMode::statisticsHeatmap; }, 1},
        {"a resize of the same shape", [] {}, 0},
        {"the settings opened beside them", [this] { state.showSettingsPanel = true; }, 0},
        {"the settings closed", [this] { state.showSettingsPanel = false; }, 1},
        {"the keyboard again", [this] { state.currentMode = DisplayMode::handsOverlay; }, 1},
        {"another keyboard", [this] { state.currentMode = DisplayMode::colorsOnly; }, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        tracker->calls.clear();
        s.change();
        EXPECT_EQ(tracker->count("keyboardShapeChanged"), 0) << "not before the panel's size";
        EXPECT_EQ(resized(), s.placed);
    }
    state.hubOpen = true;
    scheduler.runPending();
    tracker->calls.clear();
    state.currentMode = DisplayMode::statisticsHeatmap;
    EXPECT_EQ(resized(), 0) << "the hub's keyboard is practice's";
}

TEST_F(OverlayDelegateSetupTest, CompactSliderPreviewsOnceAfterItSettles)
{
    state.compactUnderPressure = true;
    launchAndSettle();
    for (double v : {0.68, 0.66, 0.64}) {
        state.compactMinScale = v;
        scheduler.advance(0.1);
    }
    EXPECT_TRUE(log.isEmpty());
    scheduler.advance(0.081);
    EXPECT_EQ(log, QStringList {"preview:0.64"});

    log.clear();
    state.hubOpen = true;
    scheduler.runPending();
    log.clear();
    state.compactMinScale = 0.6;
    scheduler.advance(1);
    EXPECT_FALSE(log.join(',').contains("preview"));

    state.hubOpen = false;
    state.compactUnderPressure = false;
    state.compactMinScale = 0.5;
    scheduler.advance(1);
    EXPECT_FALSE(log.join(',').contains("preview"));
}

TEST_F(OverlayDelegateSetupTest, OpeningTheHubShowsAndPlacesTheUnit)
{
    launchAndSettle();
    panel->fadeOutAndHide(0.7);
    scheduler.advance(1);
    isAutoHidden = true;
    state.overlayVisible = false;
    surface.setFrame({200, 100, 600, 300});

    state.hubOpen = true;
    scheduler.runPending();
    EXPECT_TRUE(surface.isVisible());
    EXPECT_DOUBLE_EQ(surface.alphaTargets.back(), 1.0);
    EXPECT_FALSE(isAutoHidden);
    EXPECT_TRUE(state.overlayVisible.get());
    // Visible frame 1440 × 875: a 300-point keyboard and the hub do not fit one above the
    // other, so they stand side by side, centred, neither covering the other. That place is
    // the unit's, not the user's.
    EXPECT_EQ(surface.frame().topLeft(), QPointF(703, 149.5));
    EXPECT_EQ(state.overlayPosition, QPointF(100, 100));
    EXPECT_EQ(dockedAbove, surface.frame());
    ASSERT_TRUE(hubFrame);
    EXPECT_EQ(*hubFrame, QRectF(137, 149.5, 560, 576));
    EXPECT_TRUE(log.contains("dimmerShow"));
    EXPECT_TRUE(log.contains("dimmerUpdate"));

    // The dimmer's close hides the hub; closing the hub hides the dimmer.
    ASSERT_TRUE(dimmerOnClose);
    dimmerOnClose();
    EXPECT_TRUE(log.contains("hubHide"));
    state.hubOpen = false;
    scheduler.runPending();
    EXPECT_TRUE(log.contains("dimmerHide"));
}

TEST_F(OverlayDelegateSetupTest, TheHubFollowsTheOverlayOnlyWhileOpen)
{
    launchAndSettle();
    panel->didMove.send();
    EXPECT_FALSE(log.contains("dock"));
    state.hubOpen = true;
    scheduler.runPending();
    log.clear();
    panel->didResize.send();
    EXPECT_EQ(log, (QStringList {"dock", "dimmerUpdate"}));
}

TEST_F(OverlayDelegateSetupTest, OnAShortScreenPracticeSharesItAndTheKeyboardReturnsAfterwards)
{
    // A netbook: the keyboard at its place near the bottom, the hub's chooser as tall as it is.
    surface.screenVisibleFrame = QRectF(0, 0, 1024, 600);
    const QRectF home(195, 30, 633, 197);
    hubNeed = 556;
    launchAndSettle();
    surface.setFrame(home);
    const QPointF remembered = state.overlayPosition;

    // The panel regrows about its centre, keeping its bottom edge, as the window does.
    const auto resizeTo = [this](double scale) {
        const QRectF f = surface.frame();
        const QSizeF size = QSizeF(633, 197) * scale;
        surface.setFrame(
            QRectF(f.center().x() - size.width() / 2, f.y(), size.width(), size.height()));
        panel->didResize.send();
        scheduler.runPending();
    };
    state.hubOpen = true;
    scheduler.runPending();
    EXPECT_DOUBLE_EQ(state.compactScale(), 0.7) << "the keyboard shrinks within its limit";
    resizeTo(state.compactScale());
    const QRectF visible = *surface.screenVisibleFrame;
    ASSERT_TRUE(hubFrame);
    EXPECT_TRUE(visible.contains(surface.frame()));
    EXPECT_TRUE(visible.contains(*hubFrame));
    EXPECT_FALSE(hubFrame->intersects(surface.frame())) << "the hub covers the keyboard";
    EXPECT_EQ(state.overlayPosition, remembered) << "practice's place is not the user's";

    // A drill needs less: the keyboard grows back nearly whole, under the hub.
    hubNeed = 400;
    setup->layoutPracticeUnit();
    resizeTo(state.compactScale());
    EXPECT_DOUBLE_EQ(state.compactScale(), 0.95);
    EXPECT_FALSE(hubFrame->intersects(surface.frame()));
    EXPECT_TRUE(visible.contains(*hubFrame));

    // Practice ends: the keyboard takes its size and its place again.
    state.hubOpen = false;
    scheduler.runPending();
    EXPECT_DOUBLE_EQ(state.compactScale(), 1.0);
    resizeTo(1.0);
    EXPECT_EQ(surface.frame(), home);
    EXPECT_EQ(state.overlayPosition, remembered);
}

TEST_F(OverlayDelegateSetupTest, AKeyboardTheUserMovedDuringPracticeStaysWhereTheyPutIt)
{
    surface.screenVisibleFrame = QRectF(0, 0, 1440, 875);
    launchAndSettle();
    surface.setFrame(QRectF(400, 30, 633, 197));
    state.hubOpen = true;
    scheduler.runPending();
    EXPECT_DOUBLE_EQ(state.compactScale(), 1.0) << "a large screen needs no smaller keyboard";
    // A drag (the user's origin) while the hub is open, too high for the hub above it: the
    // hub stands beside it.
    panel->setFrameOrigin(QPointF(20, 300));
    panel->didMove.send();
    ASSERT_TRUE(hubFrame);
    EXPECT_FALSE(hubFrame->intersects(surface.frame()));
    EXPECT_TRUE(surface.screenVisibleFrame->contains(*hubFrame));
    state.hubOpen = false;
    scheduler.runPending();
    EXPECT_EQ(surface.frame().topLeft(), QPointF(20, 300));
}

TEST_F(OverlayDelegateSetupTest, ATourEndedDuringPracticeSendsTheKeyboardToTheUsersPlace)
{
    surface.screenVisibleFrame = QRectF(0, 0, 1440, 875);
    launchAndSettle();
    const QPointF users = state.overlayPosition;
    // The tour has the keyboard at the bottom middle of the screen.
    const QRectF tours(403.5, 28, 633, 197);
    delegate.isPresentingOnboarding = true;
    surface.setFrame(tours);
    const auto practice = [&](bool tourEndsMeanwhile) {
        state.hubOpen = true;
        scheduler.runPending();
        EXPECT_NE(surface.frame(), tours) << "practice places the keyboard beside the hub";
        if (tourEndsMeanwhile)
            delegate.isPresentingOnboarding = false;
        state.hubOpen = false;
        scheduler.runPending();
    };

    practice(false);
    EXPECT_EQ(surface.frame(), tours) << "the tour still has the keyboard";
    practice(true);
    EXPECT_EQ(surface.frame(), QRectF(users, tours.size())) << "the user's place, not the tour's";
    EXPECT_EQ(state.overlayPosition, users);
}

TEST_F(OverlayDelegateSetupTest, BecomingActiveUndimsAndCancelsTheIdleHide)
{
    launchAndSettle();
    panel->setVisibleAlpha(0.18, 0.3);
    delegate.flowDimmed = true;
    delegate.autoHideWorkItem = WorkItem(scheduler, [this] { log << "hidden"; });
    delegate.autoHideWorkItem.schedule(1);
    becameActive.send();
    EXPECT_FALSE(delegate.flowDimmed);
    EXPECT_DOUBLE_EQ(panel->visibleAlpha(), 1.0);
    EXPECT_DOUBLE_EQ(surface.alphaTargets.back(), 1.0);
    scheduler.advance(2);
    EXPECT_FALSE(log.contains("hidden"));

    state.autoHideWhenIdle = true;
    resignedActive.send();
    EXPECT_TRUE(log.contains("scheduleAutoHide"));
}

TEST_F(OverlayDelegateSetupTest, EditedPlacementsAreSavedAndAppliedAtOnce)
{
    launchAndSettle();
    state.appPlacements = 1;
    EXPECT_EQ(state.debouncedSaves, 1);
    EXPECT_EQ(tracker->calls, QStringList {"reapplyPlacement"});
}

TEST_F(OverlayDelegateSetupTest, TheTourFollowsTheOverlayUnlessSuppressed)
{
    launchAndSettle();
    panel->performAutomaticMove({10, 10}, false);
    EXPECT_TRUE(log.isEmpty());
    delegate.isPresentingOnboarding = true;
    panel->performAutomaticMove({20, 10}, false);
    EXPECT_EQ(log, QStringList {"positionTour"});
    delegate.suppressOnboardingPanelFollow = true;
    panel->performAutomaticMove({30, 10}, false);
    EXPECT_EQ(log, QStringList {"positionTour"});
}

// A user who switched the overlay off finds it off after the next launch.
TEST_F(OverlayDelegateSetupTest, SavedSwitchedOffOverlayStaysHidden)
{
    launchAndSettle();
    ASSERT_TRUE(surface.isVisible());
    setup->applySavedOverlayVisibility();
    EXPECT_TRUE(surface.isVisible());
    state.overlayVisible = false; // as loaded from the store
    setup->applySavedOverlayVisibility();
    EXPECT_FALSE(surface.isVisible());
    EXPECT_EQ(surface.orderOuts, 1);
}

TEST(OverlayDelegateSetup, WithoutTrackerOrHooksEverythingIsANoOp)
{
    VirtualScheduler scheduler;
    OverlayStateFixture state;
    FakeOverlaySurface surface(scheduler);
    OverlayDelegateState delegate;
    OverlayPanel panel(surface, state.links(), scheduler);
    FieldPlacement placement(nullptr);
    fingora::testing::QuietSetupNeighbours absent;
    OverlayDelegateSetup setup(
        state.links(), delegate, placement, absent, absent, absent, {}, scheduler);
    setup.setupActiveFieldTracker(); // no panel yet: nothing
    setup.setupOverlayWindow(panel);
    state.makeRoomInApp = false;
    state.hubOpen = true;
    state.appPlacements = 3;
    scheduler.advance(1);
    panel.didMove.send();
    EXPECT_TRUE(surface.isVisible());
    EXPECT_FALSE(setup.activeFieldTracker());
}
