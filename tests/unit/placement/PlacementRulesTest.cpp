// The tracker's placement rules as functions of their inputs: the write zone and the order of
// the candidates, the outside-window and screen-edge candidates, the keyboard's visible
// rectangle in its panel, the caret test, and the per-application anchors.

#include "TrackerFixture.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/placement/PlacementSettings.h"

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::testing;

namespace {

class PlacementRules : public ::testing::Test, public TrackerFixture {
protected:
    const QSizeF keyboard {700, 300};
};

} // namespace

TEST_F(PlacementRules, OnlyTextUpTo320PointsTallIsKeptClear)
{
    // A followed rectangle 400 pt tall (a whole editor) gives no zone: the first candidate
    // below it is taken though it overlaps.
    const QRectF editor(300, 100, 600, 400);
    tracker->calculateOverlayPosition(editor, keyboard, std::nullopt, std::nullopt);
    ASSERT_TRUE(tracker->roomPlacement);
    EXPECT_FALSE(tracker->roomPlacement->zone.rect);

    // A centre rectangle 1 pt wide does not join the zone; a followed one of any width does.
    const QRectF caret(310, 503, 0.5, 18);
    tracker->calculateOverlayPosition(caret, keyboard, QRectF(100, 450, 1, 100), std::nullopt);
    EXPECT_EQ(tracker->roomPlacement->zone.rect, Rects::grown(flip(caret), 10));
    tracker->calculateOverlayPosition(caret, keyboard, QRectF(100, 450, 300, 100), std::nullopt);
    EXPECT_EQ(tracker->roomPlacement->zone.rect,
        Rects::united(
            Rects::grown(flip(caret), 10), Rects::grown(flip(QRectF(100, 450, 300, 100)), 10)));
}

TEST_F(PlacementRules, AnOverlayRestingBelowTheWindowStaysWhereItIs)
{
    // The window ends 420 pt above the bottom; the overlay rests 15 pt below it, off-centre.
    const QRectF windowAX(200, 100, 800, 380);
    surface.setFrame(QRectF(88, 93, 724, 324));
    const auto p = tracker->calculateOverlayPosition(
        QRectF(300, 130, 400, 24), keyboard, QRectF(300, 130, 400, 24), windowAX);
    EXPECT_EQ(p, QPointF(100, 105));
    EXPECT_TRUE(tracker->makeRoomOwnsBottom);
    // Moved 3 pt in size it no longer counts as resting there: centred 12 pt below instead.
    state->keyboardBodyRect = QRectF(0, 0, 721, 324);
    const auto centred = tracker->calculateOverlayPosition(
        QRectF(300, 130, 400, 24), keyboard, QRectF(300, 130, 400, 24), windowAX);
    EXPECT_EQ(centred, QPointF(250, 420 - 12 - 300));
}

TEST_F(PlacementRules, ParkingAtAScreenSideFollowsTheSideSetting)
{
    state->placementSettings().parkBesideWindow = true;
    // A field in a window that fills the screen: nothing fits outside it, so the park points
    // at the screen's sides come next, centred on the field.
    const QRectF windowAX(0, 25, 1440, 875);
    const QRectF field(700, 400, 40, 24);
    struct Case {
        qint64 side;
        double x;
    };
    // Automatic with the zone centred on the screen: right first.
    for (const Case c : {Case {0, 1440 - 600 - 12}, Case {1, 1440 - 600 - 12}, Case {2, 12}}) {
        state->placementSettings().parkSide = c.side;
        const auto p
            = tracker->calculateOverlayPosition(field, QSizeF(600, 200), std::nullopt, windowAX);
        ASSERT_TRUE(p) << c.side;
        EXPECT_EQ(p->x(), c.x) << c.side;
        EXPECT_EQ(p->y(), 900 - 412 - 100) << "centred on the field";
    }
    // A screen narrower than the keyboard plus 24 pt offers no park point: without making room
    // in the window, the places below the field decide.
    state->placementSettings().makeRoomInApp = false;
    windows.setScreens({ScreenInfo {QRectF(0, 0, 720, 900), QRectF(0, 25, 720, 875), 60}});
    state->placementSettings().parkSide = 1;
    const auto p = tracker->calculateOverlayPosition(
        QRectF(10, 400, 200, 24), QSizeF(700, 200), std::nullopt, QRectF(0, 25, 720, 875));
    EXPECT_EQ(p, QPointF(0, 476 - 55 - 200));
}

TEST_F(PlacementRules, WhenNothingFitsTheSmallestCompactionIsLeftAndThereIsNoPlace)
{
    state->placementSettings().compactUnderPressure = true;
    state->placementSettings().compactMinScale = 0.7;
    state->placementSettings().makeRoomInApp = false;
    // A 400 pt tall followed rectangle (no zone) on a screen too low for any keyboard.
    windows.setScreens({ScreenInfo {QRectF(0, 0, 1440, 200), QRectF(0, 0, 1440, 200), 60}});
    const auto p = tracker->calculateOverlayPosition(
        QRectF(100, -150, 600, 400), QSizeF(700, 300), std::nullopt, std::nullopt);
    EXPECT_EQ(p, std::nullopt);
    EXPECT_EQ(state->compactLevel(), 2);
    EXPECT_EQ(state->compactScale(), 0.7);
}

TEST_F(PlacementRules, OutsideCandidatesGoBesideThenBelowThenAbove)
{
    state->placementSettings().parkBesideWindow = true;
    state->placementSettings().parkSide = 2; // left first, though there is more room on the right
    const QRectF pf(0, 0, 1440, 875);
    const QRectF window(400, 330, 600, 200); // NS
    const auto c = tracker->outsideWindowCandidates(window, 300, 300, pf);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].point, QPointF(400 - 12 - 300, 280)); // left, centred on the window
    EXPECT_EQ(c[1].point, QPointF(1012, 280)); // right
    EXPECT_EQ(c[2].point, QPointF(550, 330 - 12 - 300)); // below
    EXPECT_EQ(c[3].point, QPointF(550, 542)); // above
    // The edge positions offer only the chosen side.
    const ActiveFieldTracker::WriteZone zone {QRectF(700, 400, 100, 40)};
    EXPECT_EQ(tracker->screenEdgePositions(400, 440, QSizeF(300, 200), pf, zone),
        (std::vector<QPointF> {QPointF(12, 320)}));
    EXPECT_EQ(ActiveFieldTracker::firstFree({}, QSizeF(10, 10), zone), std::nullopt);
    EXPECT_EQ(tracker->safeEscape({}, std::nullopt, QSizeF(10, 10), pf), std::nullopt)
        << "no zone, no escape";
}

TEST_F(PlacementRules, MakingRoomCanFreeTheBottomOnlyForAWindowThatKeeps240Points)
{
    const QRectF pf(0, 0, 1440, 875);
    // Window bottom at NS 100: a keyboard 100 tall needs it at 124 (need 24).
    const auto window = [](double height) { return QRectF(0, 900 - 100 - height, 800, height); };
    struct Case {
        double keyboard;
        double windowHeight;
        bool frees;
    };
    const Case cases[] = {
        {78, 300, true}, // need exactly 2: already free
        {100 + 36, 300, true}, // need 60, keeps 240
        {100 + 37, 300, false}, // need 61, keeps 239
    };
    for (const Case c : cases)
        EXPECT_EQ(
            tracker->makeRoomCanFreeBottom(window(c.windowHeight), true, c.keyboard, pf), c.frees)
            << c.keyboard;
    EXPECT_FALSE(tracker->makeRoomCanFreeBottom(std::nullopt, true, 100, pf));
    EXPECT_FALSE(tracker->makeRoomCanFreeBottom(window(300), false, 100, pf));
    // A window already found not to shrink.
    tracker->currentAppPID = 200;
    tracker->unavailableRoomWindow = std::make_pair(200, window(300).adjusted(1, 1, 1, 1));
    EXPECT_FALSE(tracker->makeRoomCanFreeBottom(window(300), true, 100 + 36, pf));
}

TEST_F(PlacementRules, TheVisibleRectangleIsTheMeasuredBodyInsetOrAFallback)
{
    surface.setFrame(QRectF(100, 50, 400, 200));
    struct Case {
        const char *what;
        QRectF body;
        double compactScale;
        QRectF expected;
    };
    const Case cases[] = {
        {"300 × 100 body, inset 12", QRectF(50, 40, 300, 100), 1.0, QRectF(162, 122, 276, 76)},
        {"20.5 pt tall is measured", QRectF(50, 40, 300, 20.5), 1.0, QRectF(150, 189.5, 300, 20.5)},
        {"32 pt tall at half scale: no inset", QRectF(50, 40, 300, 32), 0.5,
            QRectF(150, 178, 300, 32)},
        {"33 pt tall at half scale: inset 6", QRectF(50, 40, 300, 33), 0.5,
            QRectF(156, 183, 288, 21)},
    };
    for (const Case &c : cases) {
        state->compactScale = c.compactScale;
        state->keyboardBodyRect = c.body;
        EXPECT_EQ(tracker->visibleRect(), c.expected) << c.what;
    }

    // No usable measurement: the margins of the last one (40 above, 127 below).
    state->keyboardBodyRect = QRectF(50, 40, 300, 20);
    EXPECT_EQ(tracker->visibleRect(), QRectF(100, 50 + 127, 400, 40)) << "at least 40 tall";

    // Never measured: the hands' reach below (34 pt at scale 1), or 6 pt without hands.
    makeTracker();
    state->compactScale = 1.0;
    state->keyboardBodyRect = QRectF();
    EXPECT_EQ(tracker->visibleRect(), QRectF(100, 84, 400, 166));
    state->handsAndCoachSettings().handExtendBelow = false;
    EXPECT_EQ(tracker->visibleRect(), QRectF(100, 56, 400, 194));
}

TEST_F(PlacementRules, AMeasurementBeyondThePanelIsLoggedAsOutdatedAfterOnePoint)
{
    surface.setFrame(QRectF(100, 50, 400, 200));
    clearLog();
    state->keyboardBodyRect = QRectF(50, 100, 300, 101);
    tracker->visibleRect();
    EXPECT_FALSE(log().join('\n').contains("måling utdatert"));
    state->keyboardBodyRect = QRectF(50, 100, 300, 101.5);
    tracker->visibleRect();
    EXPECT_TRUE(
        log().contains("måling utdatert ((50,100 300×101) mot vindu 400×200) – klemmer inn"))
        << log().join('\n').toStdString();
}

TEST_F(PlacementRules, TheOverlayIsInTheCaretsWayWithinTheDodgeMargin)
{
    // A caret of width 0 at AX y 500 (NS bottom edge 382); an overlay below it overlapping it
    // horizontally.
    const QRectF caret(300, 500, 0, 18);
    EXPECT_TRUE(tracker->overlayIsInTheWay(caret, QRectF(0, 62, 700, 300)));
    EXPECT_FALSE(tracker->overlayIsInTheWay(caret, QRectF(0, 52, 700, 300)));
}

TEST_F(PlacementRules, AnApplicationsRecordIsFoundByIdOrNameInAnyCase)
{
    const QList<AppPlacementConfig> records {
        {"", "Empty", PlacementAnchor::topLeft, 0, 0},
        {"Notes", "Notes", PlacementAnchor::topRight, 0, 0},
        {"org.gnome.notes", "Exact", PlacementAnchor::center, 0, 0},
    };
    const auto find = [&](const QString &id, const QString &name) {
        const auto c = ActiveFieldTracker::config(records, RunningApplication {1, id, name});
        return c ? c->appName : QString("-");
    };
    EXPECT_EQ(find("org.gnome.Notes", "Notes"), "Notes") << "the earlier record wins";
    EXPECT_EQ(find("com.example.writer", "My NOTES"), "Notes");
    EXPECT_EQ(find("com.example.writer", "Writer"), "-") << "an empty id never matches";
}

TEST_F(PlacementRules, AnAnchorPlacesTheKeyboardInTheWindowWithItsOffsets)
{
    const ScreenGeometry screens = tracker->screens();
    const QSizeF size(600, 200);
    // bottomCenter with 96 pt up, in a window 1000 wide at x 200 whose bottom is at NS 100.
    const AppPlacementConfig bottom {"x", "X", PlacementAnchor::bottomCenter, 0, 96};
    EXPECT_EQ(ActiveFieldTracker::windowRelativeOrigin(
                  QRectF(200, 100, 1000, 700), bottom, size, screens),
        QPointF(700 - 300, 100 + 16 + 96));
    // topRight with a keyboard wider than the window: left of the window, kept on the screen.
    const AppPlacementConfig topRight {"x", "X", PlacementAnchor::topRight, 0, 0};
    EXPECT_EQ(ActiveFieldTracker::windowRelativeOrigin(
                  QRectF(100, 200, 400, 500), topRight, size, screens),
        QPointF(0, 700 - 200 - 16));

    // The window is the write zone only while it is at most 320 pt tall.
    showEditor(QRectF(200, 100, 600, 300));
    front.front = RunningApplication {editorPid, "x", "X"};
    state->placementSettings().appPlacements = QList<AppPlacementConfig> {bottom};
    tracker->start();
    settle(1);
    ASSERT_TRUE(tracker->roomPlacement);
    EXPECT_EQ(tracker->roomPlacement->zone.rect, flip(QRectF(190, 90, 620, 320)));
    windows.change(editorWindow, [](auto &w) { w.listed.frameAX.setHeight(321); });
    tracker->reapplyPlacementForFrontApp();
    settle(1);
    EXPECT_FALSE(tracker->roomPlacement->zone.rect);
}
