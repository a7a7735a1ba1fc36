// The hub's window controller on a virtual clock: the game loop's steps, opening and switching
// exercises with each engine prepared, closing, and where the panel is placed, docked and
// remembered (its own moves, reported late as the window system does, are never saved).

#include "model/hub/PracticeHubWindowController.h"
#include "model/input/KeyboardListener.h"
#include "support/RecordingListenerReceiver.h"
#include "unit/app/AppStateHarness.h"
#include "unit/hub/FakeFloatingPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fingora;
using namespace fingora::testing;

namespace {

using FakeHubPanel = FakeFloatingPanel<HubPanelSurface>;

class HubController : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = harness.launched();
        controller = std::make_unique<PracticeHubWindowController>(*state, harness.clock, [this] {
            auto p = std::make_unique<FakeHubPanel>();
            panel = p.get();
            return p;
        });
    }

    // Advances one loop period and notes the step the game got.
    void period()
    {
        const double before = controller->lastTick().value_or(-1);
        harness.clock.advance(1.0 / 60.0);
        if (controller->lastTick() && *controller->lastTick() != before)
            steps.push_back(controller->lastStep());
    }

    AppStateHarness harness;
    std::unique_ptr<AppState> state;
    std::unique_ptr<PracticeHubWindowController> controller;
    FakeHubPanel *panel = nullptr;
    std::vector<double> steps;
};

} // namespace

TEST_F(HubController, OpeningOnAGamePreparesItsEngineAndRunsNoLoopUntilPlay)
{
    state->arcade.surfaceSize = QSizeF(1, 1);
    state->arcade.phase = ArcadeEngine::Phase::gameOver;
    controller->show(HubExercise::arcade);
    harness.clock.runPending();
    EXPECT_TRUE(state->hubOpen());
    EXPECT_EQ(state->hubExercise(), HubExercise::arcade);
    EXPECT_EQ(state->arcade.surfaceSize, QSizeF(544, 504)); // the field the screen draws
    EXPECT_EQ(state->arcade.phase(), ArcadeEngine::Phase::ready);
    EXPECT_TRUE(panel->visible);
    EXPECT_FALSE(controller->isLoopRunning());

    controller->setExercise(HubExercise::sushi);
    harness.clock.runPending();
    EXPECT_EQ(state->sushi.surfaceSize, QSizeF(544, 504));
}

TEST_F(HubController, GameLoopStepsAreCappedAndNeverTwo)
{
    controller->show(HubExercise::arcade);
    harness.clock.runPending();
    state->arcade.phase = ArcadeEngine::Phase::playing;
    harness.clock.runPending(); // the phase arrives on a later turn
    ASSERT_TRUE(controller->isLoopRunning());
    period();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NEAR(steps[0], 1.0 / 60.0, 1e-6) << "the first step counts from the start";

    // A second start while it runs keeps the one timer: a second one would step again at the
    // same instant, with nothing elapsed.
    state->arcade.phase = ArcadeEngine::Phase::playing;
    harness.clock.runPending();
    period();
    period();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_NEAR(steps[2], 1.0 / 60.0, 1e-6);

    // The main queue stalls: the step that was due comes 0.3 s late and counts 0.05.
    harness.clock.stall(0.3);
    harness.clock.runPending();
    EXPECT_DOUBLE_EQ(controller->lastStep(), PracticeHubWindowController::maxStep);

    // The wall clock stepping back an hour changes nothing: the loop runs on the steady clock.
    steps.clear();
    harness.clock.stepWallClock(-3600);
    period();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NEAR(steps[0], 1.0 / 60.0, 1e-6);

    state->arcade.phase = ArcadeEngine::Phase::gameOver;
    harness.clock.runPending();
    EXPECT_FALSE(controller->isLoopRunning());
    EXPECT_FALSE(controller->lastTick().has_value());
}

TEST_F(HubController, SwitchingPreparesEachEngineAndCloseRequestsReturnToTheChooser)
{
    controller->show(HubExercise::chooser);
    harness.clock.runPending();

    // A close request left over from the last timed test does not bounce the hub back.
    state->typingTest.wantsClose = true;
    controller->setExercise(HubExercise::timed);
    harness.clock.runPending();
    EXPECT_EQ(state->hubExercise(), HubExercise::timed);
    EXPECT_FALSE(state->typingTest.wantsClose());

    // An engine asking to close: back at the chooser, engines reset, the test cancelled.
    state->typingTest.start();
    state->typingTest.wantsClose = true;
    harness.clock.runPending();
    EXPECT_EQ(state->hubExercise(), HubExercise::chooser);
    EXPECT_EQ(state->typingTest.phase().kind, TypingTest::Phase::idle);

    // The fixed text in custom mode keeps its passage; in standard mode it is built anew.
    state->fixedText.customText = QStringLiteral("abc def");
    state->fixedText.mode = FixedTextEngine::Mode::custom;
    state->fixedText.rebuildPassage();
    const auto custom = state->fixedText.drill();
    controller->setExercise(HubExercise::fixedText);
    EXPECT_EQ(state->fixedText.drill(), custom);
    EXPECT_EQ(state->fixedText.phase(), FixedTextEngine::Phase::ready);

    // The adaptive drill takes the first line of a fresh queue, or none.
    controller->setExercise(HubExercise::adaptive);
    if (state->adaptive.queue().isEmpty())
        EXPECT_FALSE(state->adaptive.drill().has_value());
    else
        EXPECT_EQ(state->adaptive.drill(), state->adaptive.queue().first());
    EXPECT_FALSE(state->adaptive.engaged());
}

TEST_F(HubController, ClosingWhileAGamePlaysStopsEverythingAndReleasesTheKeyboard)
{
    fingora::testing::RecordingListenerReceiver receiver;
    KeyboardListener listener(
        harness.clock, [] { return nullptr; }, receiver);
    state->keyboardListener = &listener;
    controller->show(HubExercise::sushi);
    harness.clock.runPending();
    state->sushi.phase = SushiEngine::Phase::playing;
    harness.clock.runPending();
    listener.setCaptureMode(true);
    ASSERT_TRUE(controller->isLoopRunning());

    controller->hide();
    EXPECT_FALSE(controller->isLoopRunning());
    EXPECT_EQ(state->sushi.phase(), SushiEngine::Phase::ready);
    EXPECT_FALSE(state->hubOpen());
    EXPECT_EQ(state->hubExercise(), HubExercise::chooser);
    EXPECT_FALSE(listener.captureMode());
    EXPECT_FALSE(panel->visible);
    // A game engine's late phase report does not restart the loop.
    state->sushi.phase = SushiEngine::Phase::playing;
    harness.clock.runPending();
    EXPECT_FALSE(controller->isLoopRunning());
    state->keyboardListener = nullptr;
}

// The loop runs only while something on the field moves and the game shows: a sequential
// arcade word stands still, and a hidden game waits where it was and goes on without a step
// for the time it was away.
TEST_F(HubController, TheLoopStandsStillWhileNothingMovesOrTheGameIsHidden)
{
    state->arcade.mode = ArcadeEngine::Mode::sequential;
    state->arcade.reload(std::nullopt, std::nullopt);
    state->sushi.reload(std::nullopt, std::nullopt);
    controller->show(HubExercise::arcade);
    harness.clock.runPending();
    state->arcade.startGame();
    harness.clock.runPending();
    ASSERT_EQ(state->arcade.phase(), ArcadeEngine::Phase::playing);
    ASSERT_EQ(state->arcade.tokens().size(), 1);
    EXPECT_FALSE(controller->isLoopRunning()) << "the one word stands in the middle";

    controller->setExercise(HubExercise::sushi);
    state->sushi.startGame();
    harness.clock.runPending();
    ASSERT_TRUE(controller->isLoopRunning());
    controller->setGameShown(false);
    EXPECT_FALSE(controller->isLoopRunning());
    const double left = state->sushi.timeLeft();
    harness.clock.advance(5);
    EXPECT_EQ(state->sushi.timeLeft(), left);
    controller->setGameShown(true);
    ASSERT_TRUE(controller->isLoopRunning());
    period();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NEAR(steps[0], 1.0 / 60.0, 1e-6);
}

// Where the panel opens: the saved fractions of the free part of the visible frame, else
// centred 16 points below the top; the upper bounds win on a frame smaller than the panel.
TEST(HubPlacement, SavedPositionFallbackAndClamping)
{
    using C = PracticeHubWindowController;
    struct Case {
        QRectF visible;
        std::optional<QPointF> rel;
        QPointF expected;
    };
    const Case cases[] = {
        {QRectF(0, 0, 1440, 900), QPointF(0.25, 0.5), QPointF(220, 162)},
        {QRectF(0, 0, 1440, 900), std::nullopt, QPointF(440, 900 - 576 - 16)},
        {QRectF(100, 50, 1440, 900), QPointF(1, 1), QPointF(100 + 880, 50 + 324)},
        // Not larger than the panel: the saved fractions are not used; the top edges align and
        // the panel overhangs the bottom.
        {QRectF(0, 0, 1440, 500), QPointF(0.5, 0.5), QPointF(440, -76)},
        // Out-of-range fractions end clamped into the visible frame.
        {QRectF(0, 0, 1440, 900), QPointF(3, -2), QPointF(880, 0)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(C::placedOrigin(c.visible, c.rel), c.expected)
            << c.visible.width() << "x" << c.visible.height();
}

// A saved position must be exactly two finite numbers; anything else counts as missing.
TEST(HubPlacement, MalformedSavedPositionsReadAsMissing)
{
    const QVariant cases[] = {QVariantList {0.25}, QVariantList {0.25, 0.5, 0.75},
        QVariantList {QStringLiteral("0.25"), 0.5}, QVariantList {0.25, std::nan("")},
        QVariantList {std::numeric_limits<double>::infinity(), 0.5}, QVariant(0.5),
        QVariantList {true, 0.5}};
    for (const QVariant &v : cases) {
        MemorySettingsStore store;
        store.setObject(PracticeHubWindowController::relPosKey, v);
        EXPECT_FALSE(PracticeHubWindowController::savedRelativePosition(store).has_value())
            << v.toString().toStdString();
    }
    MemorySettingsStore store;
    store.setObject(PracticeHubWindowController::relPosKey, QVariantList {qlonglong(1), 0.5});
    EXPECT_EQ(PracticeHubWindowController::savedRelativePosition(store), QPointF(1, 0.5));
}

TEST_F(HubController, OnlyMovesTheHubDidNotMakeAreSaved)
{
    controller->show(HubExercise::chooser);
    // Docked over an overlay near the top: the panel stops at the top, overlapping it.
    controller->dock(QRectF(400, 500, 640, 240), QRectF(0, 0, 1440, 900));
    EXPECT_EQ(panel->frame(), QRectF(440, 900 - 576, 560, 576));
    // The window system reports both of our moves late: nothing is saved.
    panel->deliverReports();
    EXPECT_FALSE(state->defaults().exists(PracticeHubWindowController::relPosKey));

    // Something else moves it: the clamped fractions of the screen it is on are written.
    panel->userMoves(QPointF(1000, 100));
    const auto saved = PracticeHubWindowController::savedRelativePosition(state->defaults());
    ASSERT_TRUE(saved.has_value());
    EXPECT_DOUBLE_EQ(saved->x(), 1.0);
    EXPECT_DOUBLE_EQ(saved->y(), 100.0 / 324.0);

    // Docked without a screen given: the panel's own screen clamps it.
    panel->ownScreen = HubScreen {QRectF(0, 0, 800, 700), QRectF(0, 0, 800, 700)};
    controller->dock(QRectF(0, 0, 200, 100), std::nullopt);
    EXPECT_EQ(panel->frame().topLeft(), QPointF(0, 106));
    panel->deliverReports();
    EXPECT_EQ(PracticeHubWindowController::savedRelativePosition(state->defaults()), saved);
}
