#include "model/overlay/OverlayPanel.h"
#include "FakeFieldTracker.h"
#include "runtime/VirtualScheduler.h"
#include "platform/fake/FakePointerMonitor.h"
#include "support/FakeOverlaySurface.h"
#include "support/OverlayStateFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace fingora;

namespace {

class OverlayPanelTest : public ::testing::Test {
protected:
    OverlayPanelTest()
    {
        state.overlayPosition = QPointF(300, 200);
        panel = std::make_unique<OverlayPanel>(surface, state.links(), scheduler, &pointer);
        panel->observeAppState();
        panel->setActiveFieldTracker(tracker);
        panel->onFrameChanged = [this](const QRectF &f) { frames.push_back(f); };
        scheduler.runPending();
    }

    void show()
    {
        panel->makeKeyAndOrderFront();
        scheduler.runPending();
        tracker->calls.clear();
    }

    // Puts the pointer at a point of the panel given in its own top-left coordinates (the panel
    // at NS origin (300, 200), 400 high, on a screen 900 high: its top is at AX y 300).
    void pointAt(QPointF local)
    {
        const QRectF f = surface.frame();
        pointer.moveTo(QPointF(f.x() + local.x(), surface.screenHeight - f.y() - f.height() + local.y()));
    }
    void showWithRegions()
    {
        show();
        panel->setPointerRegions(regions);
        scheduler.runPending();
    }

    const PointerRegionMap regions {{"keyboard", QRectF(0, 40, 700, 300)},
        {"settingsControl", QRectF(660, 40, 40, 40)}, {"dragHandle", QRectF(332, 46, 36, 22)},
        {"quickControls", QRectF(100, 350, 500, 40)}};
    VirtualScheduler scheduler;
    OverlayStateFixture state;
    FakePointerMonitor pointer;
    FakeOverlaySurface surface {scheduler};
    std::shared_ptr<FakeFieldTracker> tracker = std::make_shared<FakeFieldTracker>();
    std::unique_ptr<OverlayPanel> panel;
    std::vector<QRectF> frames;
};

} // namespace

TEST_F(OverlayPanelTest, StartsAtTheRememberedOriginAndReadsItOnlyThen)
{
    EXPECT_EQ(surface.frame().topLeft(), QPointF(300, 200));
    EXPECT_FALSE(surface.isVisible());
    // Loading the saved settings later does not move the panel.
    state.overlayPosition = QPointF(10, 10);
    scheduler.advance(1);
    EXPECT_EQ(surface.frame().topLeft(), QPointF(300, 200));
}

TEST_F(OverlayPanelTest, FadeInDuringFadeOutKeepsThePanelShownAtItsAlpha)
{
    show();
    panel->fadeOutAndHide(0.7);
    scheduler.advance(0.3);
    panel->fadeInAndShow(0.22, false);
    EXPECT_FALSE(panel->isFadingOut());
    EXPECT_FALSE(panel->fadeTailStarted());
    scheduler.advance(2);
    EXPECT_TRUE(surface.isVisible());
    EXPECT_EQ(surface.orderOuts, 0);
    EXPECT_DOUBLE_EQ(surface.alpha(), 1.0);
    // The fade in cancelled the held-back restoration; the old tail never reached the tracker.
    EXPECT_EQ(tracker->calls, QStringList {"cancelRestoration"});
}

TEST_F(OverlayPanelTest, FadeOutTailThenOrderOutRestoresAlpha)
{
    show();
    panel->fadeOutAndHide(1.0);
    scheduler.advance(0.69);
    EXPECT_TRUE(panel->isFadingOut());
    EXPECT_FALSE(panel->fadeTailStarted());
    EXPECT_TRUE(tracker->calls.isEmpty());
    scheduler.advance(0.02);
    EXPECT_TRUE(panel->fadeTailStarted());
    EXPECT_EQ(tracker->calls, QStringList {"readiness"});
    scheduler.advance(0.3);
    EXPECT_FALSE(surface.isVisible());
    EXPECT_FALSE(panel->isFadingOut());
    EXPECT_FALSE(panel->fadeTailStarted());
    EXPECT_DOUBLE_EQ(surface.alpha(), 1.0);
    EXPECT_EQ(tracker->calls, (QStringList {"readiness", "readiness"}));
    EXPECT_FALSE(state.isHoveringOverlay.get());
}

TEST_F(OverlayPanelTest, OnlyTheSecondOfTwoFadesOutActs)
{
    show();
    panel->fadeOutAndHide(1.0);
    scheduler.advance(0.5);
    panel->fadeOutAndHide(0.26);
    // The first fade's tail (at 0.7 s) and end (at 1.0 s) are past the second's end.
    scheduler.advance(0.17);
    EXPECT_FALSE(panel->fadeTailStarted());
    scheduler.advance(0.02);
    EXPECT_TRUE(panel->fadeTailStarted());
    scheduler.advance(1.0);
    EXPECT_EQ(surface.orderOuts, 1);
    EXPECT_EQ(tracker->calls, (QStringList {"readiness", "readiness"}));
}

// The adaptive fade's alpha: clamped, ignored when unchanged, kept for later while hidden or
// fading out.
TEST_F(OverlayPanelTest, VisibleAlphaCases)
{
    struct Case {
        const char *name;
        bool shown;
        bool fadingOut;
        double alpha;
        double expectedVisibleAlpha;
        bool animates;
    };
    const Case cases[] = {
        {"shown", true, false, 0.4, 0.4, true},
        {"within a thousandth", true, false, 0.9995, 1.0, false},
        {"below zero", true, false, -1, 0.0, true},
        {"above one", true, false, 2, 1.0, false},
        {"hidden", false, false, 0.4, 0.4, false},
        {"fading out", true, true, 0.4, 0.4, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VirtualScheduler sched;
        OverlayStateFixture st;
        FakeOverlaySurface surf(sched);
        OverlayPanel p(surf, st.links(), sched);
        if (c.shown)
            p.orderFront();
        if (c.fadingOut)
            p.fadeOutAndHide(0.7);
        const auto before = surf.alphaTargets.size();
        p.setVisibleAlpha(c.alpha, 0.3);
        EXPECT_DOUBLE_EQ(p.visibleAlpha(), c.expectedVisibleAlpha);
        EXPECT_EQ(surf.alphaTargets.size() > before, c.animates);
        sched.advance(1);
        if (c.fadingOut) {
            // After the fade out the hidden panel holds the new value.
            EXPECT_FALSE(surf.isVisible());
            EXPECT_DOUBLE_EQ(surf.alpha(), 0.4);
        }
        if (!c.shown) {
            p.fadeInAndShow(0.22, true);
            sched.advance(1);
            EXPECT_DOUBLE_EQ(surf.alpha(), 0.4);
        }
    }
}

TEST_F(OverlayPanelTest, FadeInFromHiddenStartsAtZeroAndTellsTheHint)
{
    int became = 0;
    panel->onBecameVisible = [&] { ++became; };
    panel->fadeInAndShow(0.22, false);
    EXPECT_TRUE(surface.isVisible());
    EXPECT_DOUBLE_EQ(surface.alpha(), 0.0);
    scheduler.advance(0.22);
    EXPECT_DOUBLE_EQ(surface.alpha(), 1.0);
    // Every fade in calls back, also when the panel is already shown.
    panel->fadeInAndShow(0.22, true);
    EXPECT_EQ(became, 2);
    EXPECT_EQ(surface.orderFronts, 1);
}

// The root view's size: ignored within a point, centred horizontally, bottom edge kept, top
// clamped to the visible frame.
TEST_F(OverlayPanelTest, SizeFollowsTheRootView)
{
    struct Case {
        const char *name;
        QRectF start;
        QSizeF size;
        QRectF expected;
    };
    const Case cases[] = {
        {"0.8 wider", {300, 200, 700, 400}, {700.8, 400}, {300, 200, 700, 400}},
        {"40 wider", {300, 200, 700, 400}, {740, 400}, {280, 200, 740, 400}},
        {"narrower and shorter", {300, 200, 700, 400}, {600, 300}, {350, 200, 600, 300}},
        {"taller than the visible top", {300, 400, 700, 400}, {700, 600}, {300, 275, 700, 600}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        surface.setFrame(c.start);
        panel->updateSizeCentered(c.size);
        EXPECT_EQ(surface.frame(), c.expected);
    }
    // Without any screen the top is not clamped.
    surface.screenVisibleFrame.reset();
    surface.setFrame({300, 400, 700, 400});
    panel->updateSizeCentered({700, 600});
    EXPECT_EQ(surface.frame(), QRectF(300, 400, 700, 600));
}

TEST_F(OverlayPanelTest, ABurstOfSizeReportsEndsInOneResize)
{
    const int before = surface.frameSets;
    panel->fittingSizeChanged(QSizeF(700, 400), QSizeF(720, 400));
    scheduler.advance(0.01);
    panel->fittingSizeChanged(QSizeF(720, 400), QSizeF(760, 410));
    scheduler.advance(0.019);
    EXPECT_EQ(surface.frameSets, before);
    scheduler.advance(0.002);
    EXPECT_EQ(surface.frameSets, before + 1);
    EXPECT_EQ(surface.frame().size(), QSizeF(760, 410));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), surface.frame());
    // Reports without both sizes, or of an unchanged size, are ignored.
    panel->fittingSizeChanged(std::nullopt, QSizeF(800, 400));
    panel->fittingSizeChanged(QSizeF(800, 400), QSizeF(800, 400));
    scheduler.advance(1);
    EXPECT_EQ(surface.frame().size(), QSizeF(760, 410));
}

// Content that grew while the panel was hidden reports its new size while the panel is still
// resizing to the old one: that report must not be lost.
TEST_F(OverlayPanelTest, ASizeReportedDuringAResizeFollowsIt)
{
    surface.setFrame({300, 200, 700, 400});
    bool reported = false;
    panel->onFrameChanged = [&](const QRectF &) {
        if (!std::exchange(reported, true))
            panel->fittingSizeChanged(QSizeF(744, 197), QSizeF(744, 271));
    };
    panel->updateSizeCentered({744, 197});
    EXPECT_EQ(surface.frame(), QRectF(278, 200, 744, 197));
    scheduler.advance(0.021);
    EXPECT_EQ(surface.frame(), QRectF(278, 200, 744, 271));
}

TEST_F(OverlayPanelTest, AResizeDuringAnAutomaticMoveStillLandsAtItsTarget)
{
    show();
    surface.setFrame({300, 200, 700, 400});
    panel->performAutomaticMove({100, 50}, true);
    scheduler.advance(0.05);
    // The content grows 40 wide half way: the move goes on to its target, kept centred.
    panel->updateSizeCentered({740, 400});
    EXPECT_TRUE(panel->isAutoPositioning());
    scheduler.advance(1);
    EXPECT_EQ(surface.frame(), QRectF(80, 50, 740, 400));
    EXPECT_FALSE(panel->isAutoPositioning());
    EXPECT_EQ(state.overlayPosition, QPointF(300, 200)) << "still not the user's place";
}

// The placement leaves a keyboard in the bottom strip with its see-through margin (the hands'
// reach, the hidden pill row) below the edge of the work area. A resize keeps the bottom edge,
// but a smaller keyboard has a smaller margin: its keys went below the screen, and stayed.
TEST_F(OverlayPanelTest, AResizeLeavesTheKeysWholeInTheWorkArea)
{
    surface.screenVisibleFrame = QRectF(0, 0, 1280, 800);
    struct Case {
        const char *name;
        QRectF start;
        QSizeF size;
        QRectF keys; // at the new size, in the panel's own top-left coordinates
        QRectF expected;
    };
    const Case cases[] = {
        {"shrunk with its margin below the edge", {0, -67, 1280, 396}, {372, 116}, {0, 6, 372, 93},
            {454, -17, 372, 116}},
        {"grown about its centre past the left edge", {100, 100, 744, 231}, {1280, 396},
            {0, 24, 1280, 305}, {0, 100, 1280, 396}},
        {"grown past the right edge", {500, 100, 744, 231}, {1000, 300}, {0, 20, 1000, 240},
            {280, 100, 1000, 300}},
        {"its margin alone below the edge stays there", {300, -20, 744, 231}, {744, 260},
            {0, 60, 744, 170}, {300, -20, 744, 260}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        surface.setFrame(c.start);
        state.keyboardBodyRect = c.keys;
        panel->updateSizeCentered(c.size);
        EXPECT_EQ(surface.frame(), c.expected);
    }
}

// The places a resize also moves: the lifted panel's resting place and the end of a move under
// way keep the keys inside as well.
TEST_F(OverlayPanelTest, AResizeKeepsTheKeysInsideWhereTheKeyboardDropsBackOrIsGoing)
{
    surface.screenVisibleFrame = QRectF(0, 0, 1280, 800);
    show();
    surface.setFrame({0, 10, 1280, 396});
    panel->setControlsRestingOrigin(QPointF(0, -67));
    state.keyboardBodyRect = QRectF(0, 6, 372, 93);
    panel->updateSizeCentered({372, 116});
    EXPECT_EQ(panel->controlsRestingOrigin(), QPointF(454, -17));
    panel->orderOut();
    EXPECT_EQ(surface.frame(), QRectF(454, -17, 372, 116)) << "dropped back with its keys inside";

    surface.setFrame({0, 300, 1280, 396});
    panel->performAutomaticMove({0, -67}, true);
    scheduler.advance(0.05);
    panel->updateSizeCentered({372, 116});
    scheduler.advance(1);
    EXPECT_EQ(surface.frame(), QRectF(454, -17, 372, 116));
}

// A size the work area does not hold is drawn at the largest one it holds; the chosen size is
// kept, and comes back on a larger screen.
TEST_F(OverlayPanelTest, AKeyboardTooLargeForTheWorkAreaTakesTheLargestSizeItHolds)
{
    const double none = std::numeric_limits<double>::infinity();
    surface.screenVisibleFrame = QRectF(0, 0, 1280, 800);
    show();
    state.overlayScale = 2.0;
    // 744 × 231 at 100 %.
    panel->fittingSizeChanged(QSizeF(632, 196), QSizeF(1488, 462));
    EXPECT_DOUBLE_EQ(state.overlayScaleLimit.get(), 1.72);
    EXPECT_DOUBLE_EQ(state.overlayScale.get(), 2.0) << "the choice is kept";
    // Laid out again at 172 %, within the 20 ms: the panel only ever takes the size that fits.
    panel->fittingSizeChanged(QSizeF(1488, 462), QSizeF(1280, 397));
    scheduler.advance(0.021);
    EXPECT_EQ(surface.frame().size(), QSizeF(1280, 397));
    EXPECT_TRUE(QRectF(0, 0, 1280, 800).contains(surface.frame()));
    EXPECT_DOUBLE_EQ(state.overlayScaleLimit.get(), 1.72);
    // A bar of fixed size above the keys leaves it too tall still: it goes down again.
    panel->fittingSizeChanged(QSizeF(1280, 397), QSizeF(1280, 820));
    EXPECT_DOUBLE_EQ(state.overlayScaleLimit.get(), 1.67);
    panel->fittingSizeChanged(QSizeF(1280, 820), QSizeF(1243, 796));
    EXPECT_DOUBLE_EQ(state.overlayScaleLimit.get(), 1.67) << "fitting, it stays";

    // A larger screen holds the chosen size again.
    surface.setFrame({0, 0, 1243, 796});
    surface.screenVisibleFrame = QRectF(0, 0, 1920, 1200);
    panel->workAreaChanged();
    EXPECT_GE(state.overlayScaleLimit.get(), 2.0);

    // Only the hands keyboard grows with the scale, and only whole it tells its size.
    struct Case {
        const char *name;
        DisplayMode mode;
        bool settingsOpen;
        double compactScale;
        qint64 compactLevel;
        bool measured;
    };
    const Case cases[] = {
        {"the key statistics", DisplayMode::statisticsHeatmap, false, 1.0, 0, false},
        {"the keyboard in their place beside the settings", DisplayMode::statisticsHeatmap, true,
            1.0, 0, true},
        {"shrunk beside the hub", DisplayMode::handsOverlay, false, 0.8, 0, false},
        {"without the number row", DisplayMode::handsOverlay, false, 1.0, 2, false},
    };
    surface.screenVisibleFrame = QRectF(0, 0, 1280, 800);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        state.overlayScaleLimit = none;
        state.currentMode = c.mode;
        state.showSettingsPanel = c.settingsOpen;
        state.compactScale = c.compactScale;
        state.compactLevel = c.compactLevel;
        panel->fittingSizeChanged(QSizeF(632, 196), QSizeF(1488, 462));
        EXPECT_EQ(state.overlayScaleLimit.get() < none, c.measured);
    }
}

// The work area shrinking under the keyboard (a panel taking the bottom edge) brings it inside.
TEST_F(OverlayPanelTest, AWorkAreaThatShrinksUnderTheKeyboardBringsItInside)
{
    show();
    surface.setFrame({300, 0, 744, 231});
    surface.screenVisibleFrame = QRectF(0, 28, 1280, 772);
    panel->workAreaChanged();
    EXPECT_EQ(surface.frame(), QRectF(300, 28, 744, 231));
    EXPECT_EQ(state.overlayPosition, QPointF(300, 200)) << "not the user's place";
}

TEST_F(OverlayPanelTest, AutomaticMovesAreNeverRemembered)
{
    show();
    panel->performAutomaticMove({500, 300}, true);
    scheduler.advance(0.05);
    panel->performAutomaticMove({600, 350}, true);
    EXPECT_TRUE(panel->isAutoPositioning());
    EXPECT_EQ(panel->autoMoveTargetOrigin(), QPointF(600, 350));
    frames.clear();
    scheduler.advance(0.1);
    // The first move's completion came and went; the second is still under way.
    EXPECT_TRUE(panel->isAutoPositioning());
    EXPECT_TRUE(frames.empty());
    scheduler.advance(0.1);
    EXPECT_FALSE(panel->isAutoPositioning());
    EXPECT_FALSE(panel->autoMoveTargetOrigin());
    EXPECT_EQ(surface.frame().topLeft(), QPointF(600, 350));
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_EQ(state.overlayPosition, QPointF(300, 200));

    // Not animated: in place, and reported, before the call returns.
    frames.clear();
    panel->performAutomaticMove({50, 60}, false);
    EXPECT_EQ(surface.frame().topLeft(), QPointF(50, 60));
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_FALSE(panel->isAutoPositioning());
    EXPECT_EQ(state.overlayPosition, QPointF(300, 200));

    // An origin set while an animated move is under way lands, but is not the user's place.
    panel->performAutomaticMove({700, 400}, true);
    scheduler.advance(0.05);
    panel->setFrameOrigin({710, 410});
    EXPECT_EQ(surface.frame().topLeft(), QPointF(710, 410));
    EXPECT_EQ(state.overlayPosition, QPointF(300, 200));
}

TEST_F(OverlayPanelTest, ADragMovesRemembersAndSavesOnce)
{
    show();
    panel->mouseDown({1000, 500});
    EXPECT_TRUE(state.isDraggingOverlay.get());
    EXPECT_TRUE(panel->mouseDragged({1010, 490}));
    EXPECT_EQ(state.overlayPosition, QPointF(310, 190));
    EXPECT_TRUE(panel->mouseDragged({1100, 520}));
    EXPECT_EQ(state.overlayPosition, QPointF(400, 220));
    EXPECT_EQ(surface.frame().topLeft(), QPointF(400, 220));
    EXPECT_EQ(state.saves, 0);
    panel->mouseUp();
    EXPECT_EQ(state.saves, 1);
    EXPECT_FALSE(state.isDraggingOverlay.get());
    EXPECT_EQ(tracker->calls, (QStringList {"manual:1", "clearPendingClick"}));
}

TEST_F(OverlayPanelTest, ASuppressedDragDoesNothing)
{
    show();
    state.suppressOverlayDrag = true;
    panel->mouseDown({1000, 500});
    EXPECT_FALSE(state.isDraggingOverlay.get());
    EXPECT_FALSE(panel->mouseDragged({1100, 600}));
    panel->mouseUp();
    EXPECT_EQ(surface.frame().topLeft(), QPointF(300, 200));
    EXPECT_EQ(state.saves, 0);
    EXPECT_TRUE(tracker->calls.isEmpty());
}

TEST_F(OverlayPanelTest, OrderingOutDropsLiftedControlsBackAtOnce)
{
    show();
    panel->pointerVisibility().controlsRevealed = true;
    panel->setControlsRestingOrigin(QPointF(300, 200));
    panel->performAutomaticMove({300, 260}, false);
    panel->pointerVisibility().controlsNeedReveal = true;
    panel->orderOut();
    EXPECT_EQ(surface.frame().topLeft(), QPointF(300, 200));
    EXPECT_FALSE(panel->controlsRestingOrigin());
    EXPECT_FALSE(panel->pointerVisibility().controlsRevealed.get());
    EXPECT_FALSE(panel->pointerVisibility().controlsNeedReveal.get());
    EXPECT_EQ(state.overlayPosition, QPointF(300, 200));
    EXPECT_EQ(tracker->calls, QStringList {"readiness"});
}

TEST_F(OverlayPanelTest, ADragEndsTheLiftedState)
{
    show();
    panel->setControlsRestingOrigin(QPointF(300, 200));
    panel->pointerVisibility().controlsRevealed = true;
    panel->mouseDown({0, 0});
    panel->mouseDragged({5, 5});
    EXPECT_FALSE(panel->controlsRestingOrigin());
    EXPECT_FALSE(panel->pointerVisibility().controlsRevealed.get());
}

TEST_F(OverlayPanelTest, ClicksFallThroughTheKeyboardOnlyInHideOnHoverModeAndOffTheControls)
{
    struct Case {
        const char *what;
        bool hideOnHover;
        Published<bool> *blocker;
        QPointF at;
        bool ignores;
        std::optional<QPointF> aperture;
    };
    const Case cases[] = {
        {"setting off", false, nullptr, {350, 190}, false, std::nullopt},
        {"over a key", true, nullptr, {350, 190}, true, QPointF(0.5, 0.5)},
        {"near a corner", true, nullptr, {70, 70}, true, QPointF(0.1, 0.1)},
        {"over the grip", true, nullptr, {350, 57}, false, std::nullopt},
        {"over a control", true, nullptr, {670, 50}, false, std::nullopt},
        {"over the pill row", true, nullptr, {300, 360}, false, std::nullopt},
        {"above the keyboard", true, nullptr, {300, 20}, false, std::nullopt},
        {"edit mode", true, &state.editMode, {350, 190}, false, std::nullopt},
        {"dragging", true, &state.isDraggingOverlay, {350, 190}, false, std::nullopt},
        {"drags suppressed", true, &state.suppressOverlayDrag, {350, 190}, false, std::nullopt},
    };
    for (const Case &c : cases) {
        state.hideKeyboardOnHover = c.hideOnHover;
        if (c.blocker)
            *c.blocker = true;
        showWithRegions();
        pointAt(c.at);
        EXPECT_EQ(panel->ignoresMouseEvents(), c.ignores) << c.what;
        EXPECT_EQ(panel->pointerVisibility().aperture.center.get(), c.aperture) << c.what;
        EXPECT_EQ(panel->pointerVisibility().hovering.get(), c.hideOnHover) << c.what;
        EXPECT_TRUE(state.isHoveringOverlay.get()) << c.what;
        if (c.blocker)
            *c.blocker = false;
        scheduler.runPending();
    }

    // The window takes clicks everywhere but on the keyboard away from its controls.
    state.hideKeyboardOnHover = true;
    showWithRegions();
    ASSERT_TRUE(surface.inputRegion);
    const QRegion through = QRegion(0, 40, 700, 300) - QRegion(660, 40, 40, 40)
        - QRegion(332, 46, 36, 22) - QRegion(100, 350, 500, 40);
    EXPECT_EQ(*surface.inputRegion, QRegion(0, 0, 700, 400) - through);
    state.editMode = true;
    scheduler.runPending();
    EXPECT_TRUE(surface.editingBackground);
    EXPECT_FALSE(surface.inputRegion) << "edited: the whole panel takes clicks";
    state.editMode = false;
    state.hideKeyboardOnHover = false;
    scheduler.runPending();
    EXPECT_FALSE(surface.inputRegion);

    // Leaving the panel ends the hover.
    pointer.moveTo({5, 5});
    EXPECT_FALSE(state.isHoveringOverlay.get());
}

TEST_F(OverlayPanelTest, AHeldButtonKeepsWhereThePressWent)
{
    state.hideKeyboardOnHover = true;
    showWithRegions();
    pointAt({670, 50});
    pointer.setButtonsPressed(true);
    pointAt({350, 190});
    EXPECT_FALSE(panel->ignoresMouseEvents());
    EXPECT_FALSE(panel->pointerVisibility().aperture.center.get());
    pointer.setButtonsPressed(false);
    EXPECT_TRUE(panel->ignoresMouseEvents());
    EXPECT_EQ(panel->pointerVisibility().aperture.center.get(), QPointF(0.5, 0.5));
}

TEST_F(OverlayPanelTest, ThePointerIsFollowedOnlyWhileThePanelShows)
{
    EXPECT_FALSE(pointer.watched());
    showWithRegions();
    EXPECT_TRUE(pointer.watched());
    EXPECT_TRUE(panel->isTrackingPointer());

    // The timer notices what moves under a still pointer: 20 times a second by default, 60
    // times in hide-on-hover mode.
    auto quietlyTo = [&](QPointF local) {
        const QRectF f = surface.frame();
        pointer.current.location
            = QPointF(f.x() + local.x(), surface.screenHeight - f.y() - f.height() + local.y());
    };
    quietlyTo({350, 190});
    scheduler.advance(0.03);
    EXPECT_FALSE(state.isHoveringOverlay.get());
    scheduler.advance(0.03);
    EXPECT_TRUE(state.isHoveringOverlay.get());
    state.hideKeyboardOnHover = true;
    scheduler.runPending();
    quietlyTo({-50, 190});
    scheduler.advance(0.02);
    EXPECT_FALSE(state.isHoveringOverlay.get());

    panel->orderOut();
    EXPECT_FALSE(pointer.watched());
    EXPECT_FALSE(panel->isTrackingPointer());
    EXPECT_FALSE(panel->ignoresMouseEvents());
}

TEST_F(OverlayPanelTest, ThePointerTimerRunsOnlyWhileSomethingStirs)
{
    auto quietlyTo = [&](QPointF local) {
        const QRectF f = surface.frame();
        pointer.current.location
            = QPointF(f.x() + local.x(), surface.screenHeight - f.y() - f.height() + local.y());
    };
    for (const bool hideOnHover : {false, true}) {
        SCOPED_TRACE(hideOnHover);
        state.hideKeyboardOnHover = hideOnHover;
        showWithRegions();
        pointAt({-50, 190});
        const double period = hideOnHover ? OverlayPanel::hoverTrackingInterval
                                          : OverlayPanel::idleTrackingInterval;
        EXPECT_TRUE(panel->isPointerTimerRunning());
        scheduler.advance(OverlayPanel::trackingLinger + 2 * period);
        EXPECT_FALSE(panel->isPointerTimerRunning()) << "a still pointer wakes nothing";
        EXPECT_TRUE(panel->isTrackingPointer());

        // A move wakes the timer; what changes under the pointer after it is seen within the
        // period.
        pointAt({-40, 190});
        EXPECT_TRUE(panel->isPointerTimerRunning());
        quietlyTo({350, 190});
        scheduler.advance(period + 0.001);
        EXPECT_TRUE(state.isHoveringOverlay.get());
        // The panel moving under a still pointer wakes it too.
        scheduler.advance(OverlayPanel::trackingLinger + 2 * period);
        EXPECT_FALSE(panel->isPointerTimerRunning());
        panel->performAutomaticMove({300, 230}, false);
        EXPECT_TRUE(panel->isPointerTimerRunning());
        quietlyTo({-50, 190});
        scheduler.advance(period + 0.001);
        EXPECT_FALSE(state.isHoveringOverlay.get());
        scheduler.advance(OverlayPanel::trackingLinger + 2 * period);
        EXPECT_FALSE(panel->isPointerTimerRunning());
        panel->orderOut();
        scheduler.runPending();
    }
}

TEST_F(OverlayPanelTest, TheQuickControlsAskToBeRevealedOnlyBelowTheBottomStrip)
{
    // The row's bottom lies 10 points above the panel's bottom; the strip ends 8 points above
    // the visible frame's bottom (0).
    struct Case {
        double panelY;
        bool needed;
    };
    const Case cases[] = {{200, false}, {-3, false}, {-3.5, true}, {-100, true}};
    showWithRegions();
    for (const Case &c : cases) {
        panel->performAutomaticMove({300, c.panelY}, false);
        EXPECT_EQ(panel->pointerVisibility().controlsNeedReveal.get(), c.needed) << c.panelY;
    }
}

TEST_F(OverlayPanelTest, ALiftedPanelDropsBackWhenItsControlsAreLeftAlone)
{
    showWithRegions();
    panel->performAutomaticMove({300, -40}, false);
    pointAt({300, 370});
    panel->revealQuickControls();
    EXPECT_TRUE(panel->pointerVisibility().controlsRevealed.get());
    scheduler.advance(0.2);
    EXPECT_EQ(surface.frame().topLeft(), QPointF(300, -2)) << "the row clears the strip";
    EXPECT_EQ(panel->controlsRestingOrigin(), QPointF(300, -40));

    // While the pointer stays on the panel, or a picker is open, it stays up.
    scheduler.advance(2);
    EXPECT_TRUE(panel->controlsRestingOrigin());
    state.hoverPickerOpen = true;
    pointer.moveTo({2000, 2000});
    scheduler.advance(5);
    EXPECT_TRUE(panel->controlsRestingOrigin());
    EXPECT_TRUE(state.isHoveringOverlay.get()) << "a lifted panel counts as hovered";

    state.hoverPickerOpen = false;
    scheduler.advance(0.5);
    EXPECT_TRUE(panel->controlsRestingOrigin());
    scheduler.advance(0.1);
    EXPECT_FALSE(panel->controlsRestingOrigin());
    EXPECT_FALSE(panel->pointerVisibility().controlsRevealed.get());
    scheduler.advance(0.2);
    EXPECT_EQ(surface.frame().topLeft(), QPointF(300, -40)) << "back at the exact origin";
    EXPECT_EQ(state.overlayPosition, QPointF(300, 200)) << "never remembered";
    scheduler.advance(OverlayPanel::trackingLinger + 0.1);
    EXPECT_FALSE(panel->isPointerTimerRunning()) << "dropped back, nothing left to wait for";
}

TEST_F(OverlayPanelTest, TheClickAimedAtShowControlsIsTakenOnceWhileThePointerStaysOnItsSpot)
{
    // The panel so low that its row lies below the screen; "Show controls" at (300, 300) of the
    // root view, 100 × 22: on screen (AX) from (600, 840) to (700, 862). The pointer touches it
    // and the panel lifts 38 points, sliding the row under the pointer.
    PointerRegionMap withReveal = regions;
    withReveal.insert(PointerRegions::revealControls, QRectF(300, 300, 100, 22));
    const QPointF onThePill(650, 851);
    const auto ns = [&](QPointF ax) { return QPointF(ax.x(), surface.screenHeight - ax.y()); };
    struct Case {
        const char *what;
        std::function<void()> between;
        QPointF press;
        bool taken;
    };
    const Case cases[] = {
        {"a press where the pill stood", [] {}, onThePill, true},
        {"a press at the pill's edge", [] {}, QPointF(601, 861), true},
        {"a press beside it", [] {}, QPointF(560, 851), false},
        {"a press after the pointer moved on the spot",
            [&] {
                panel->pointerMovedOverWindow(ns({610, 845}));
            },
            onThePill, true},
        {"a press after the pointer left the spot and came back",
            [&] {
                panel->pointerMovedOverWindow(ns({650, 700}));
                panel->pointerMovedOverWindow(ns(onThePill));
            },
            onThePill, false},
        {"a press after the pointer left the window and came back",
            [&] {
                panel->pointerMovedOverWindow(std::nullopt);
                panel->pointerMovedOverWindow(ns(onThePill));
            },
            onThePill, false},
        {"a press after the panel was put away and shown again",
            [&] {
                panel->orderOut();
                show();
            },
            onThePill, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        show();
        panel->setPointerRegions(withReveal);
        scheduler.runPending();
        panel->performAutomaticMove({300, -40}, false);
        pointer.moveTo(onThePill);
        panel->revealQuickControls();
        scheduler.advance(0.2);
        ASSERT_EQ(surface.frame().topLeft(), QPointF(300, -2)) << "the panel lifted";
        c.between();
        EXPECT_EQ(panel->takeRevealClick(ns(c.press)), c.taken);
        if (c.taken) {
            EXPECT_FALSE(panel->takeRevealClick(ns(c.press))) << "the next press is the row's";
        }
        panel->orderOut();
        scheduler.runPending();
    }
}

TEST_F(OverlayPanelTest, PanelGoneBeforeDelayedStepsIsHarmless)
{
    show();
    panel->fadeOutAndHide(0.7);
    panel->performAutomaticMove({1, 1}, true);
    panel->fittingSizeChanged(QSizeF(1, 1), QSizeF(2, 2));
    panel.reset();
    scheduler.advance(2);
    EXPECT_TRUE(tracker->calls.isEmpty());
}
